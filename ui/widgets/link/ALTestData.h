#pragma once
#include <memory>
#include <vector>

class ALMFAData;

// Canned challenges of every kind the wizard's panels show, so the panels can be tried without a bank
// behind the service. Pictures are the asset "SMBG.png"; one that fails to decode is left out.
class ALTestData {
  public:
    // `count` TEXT challenges with the guids "12345", "12346", ...
    static std::vector<std::shared_ptr<ALMFAData>> getQuestions(int count);
    // `count` IMAGE_DATA challenges, all with the guid "12345".
    static std::vector<std::shared_ptr<ALMFAData>> getImageData(int count);
    // One IMAGE_OPTIONS challenge with `count` pictures keyed "0", "1", ...
    static std::shared_ptr<ALMFAData> getImageChoice(int count);
    // One OPTIONS challenge with three places to send a code.
    static std::shared_ptr<ALMFAData> getChoice();
};
