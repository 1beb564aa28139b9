/*
 * Builds the village's catalogue of building kinds and answers lookups in it. createBuildingData
 * fills the list once the edition is known, choosing between banks and credit unions, and the
 * getters then hand out copies, so a caller's building stays valid when the catalogue is rebuilt.
 * The order of the list carries meaning: the empty plot is first, where the name lookup falls back
 * to it, and the three vehicles are last, where getAllTransBuildings finds them. A name that is
 * not found never fails; it gives the other edition's bank or the empty plot.
 */
#include "games/village/SVBuildingData.h"

#include <mutex>
#include <set>

#include "engine/base/Log.h"
#include "shell/SceneManager.h"

namespace {

// Arguments are matched by position alone, and the first four are all ints, so swapping upkeep and
// income would compile without a word. The text arguments must not be null, since each is assigned
// to a std::string. costInWords is not worked out from cost: a price change has to be made in
// both.
SVBuilding kind(int cost, int upkeep, int income, int stars, const char* aura, const char* name,
                const char* desc, const char* upgrade, const char* charName, const char* fileName,
                const char* nightFileName, bool treat, const char* treatName, bool isLev1,
                const char* costInWords) {
    SVBuilding b;
    b.cost = cost;
    b.upkeep = upkeep;
    b.income = income;
    b.stars = stars;
    b.aura = aura;
    b.name = name;
    b.desc = desc;
    b.upgrade = upgrade;
    b.charName = charName;
    b.fileName = fileName;
    b.nightFileName = nightFileName;
    b.treat = treat;
    b.treatName = treatName;
    b.isLev1 = isLev1;
    b.costInWords = costInWords;
    return b;
}

// The two banks of each edition share their numbers, flags and cost words.
SVBuilding juniorBank(bool creditUnion) {
    // The upgrade names the fancy bank of the same edition and has to match the name given in
    // fancyBank letter for letter. By its own figures a junior bank brings 15 - 5 = 10 points a
    // day, so its price of 400 is earned back in 40 days.
    if (creditUnion)
        return kind(
            400, 5, 15, 1, "No", "Junior Credit Union",
            "The Junior Credit Union is effective at increasing your income and raising the living standards "
            "of your village.",
            "Fancy Credit Union", "SVsmashula", "SVcreditunion1.png", "SVcreditunion1NIGHT.png", false, "No",
            true, "Four Hundred Points");
    return kind(
        400, 5, 15, 1, "No", "Junior Bank",
        "The Junior Bank is effective at increasing your income and raising the living standards of your "
        "village.",
        "Fancy Bank", "SVsmashula", "SVbank1.png", "SVbank1NIGHT.png", false, "No", true,
        "Four Hundred Points");
}

// The end of the bank line, hence the upgrade "No" and isLev1 false. It brings 40 - 15 = 25 points
// a day, which earns back 1200 in 48 days.
SVBuilding fancyBank(bool creditUnion) {
    if (creditUnion)
        return kind(
            1200, 15, 40, 3, "No", "Fancy Credit Union",
            "The Fancy Credit Union is effective at increasing your income and drastically raising the "
            "quality of your village.",
            "No", "SVsmashula", "SVcreditunion2.png", "SVcreditunion2night.png", false, "No", false,
            "One Thousand Two Hundred Points");
    return kind(
        1200, 15, 40, 3, "No", "Fancy Bank",
        "The Fancy Bank is effective at increasing your income and drastically raising the quality of your "
        "village.",
        "No", "SVsmashula", "SVbank2.png", "SVbank2NIGHT.png", false, "No", false,
        "One Thousand Two Hundred Points");
}

// A village saved in the other edition can name a bank this catalogue lacks.
std::string otherEditionPair(const std::string& name) {
    // The pairs work in both directions, so the caller need not know which edition is running. A
    // bank renamed above has to be renamed here too, or villages saved in the other edition would
    // lose it to an empty plot.
    if (name == "Junior Bank")
        return "Junior Credit Union";
    if (name == "Junior Credit Union")
        return "Junior Bank";
    if (name == "Fancy Bank")
        return "Fancy Credit Union";
    if (name == "Fancy Credit Union")
        return "Fancy Bank";
    // Empty tells the caller that the name has no counterpart.
    return {};
}

}  // namespace

// The neutral kind: it costs nothing, earns nothing and has no aura. Its name "No" is what
// getBuildingByName tests for when it falls back to the front of the list.
SVBuilding SVBuildingData::emptyPlot() {
    return kind(0, 0, 0, 0, "No", "No", "None", "No", "No", "SVhammer.png", "SVhammer.png", false, "No",
                false, "");
}

void SVBuildingData::createBuildingData() {
    // Clearing first makes a second call replace the catalogue; without it every kind would be
    // listed twice.
    buildings.clear();
    // Exactly the number of kinds added below, so the list does not move while it fills. A further
    // kind would still fit, at the cost of one reallocation.
    buildings.reserve(26);
    // Has to stay the first entry, because the fallback in getBuildingByName looks only at the
    // front.
    buildings.push_back(emptyPlot());
    // The one kind that has an upgrade without being marked level 1, so getAllLev1Buildings leaves
    // it out. It is free and brings 20 - 5 = 15 points a day.
    buildings.push_back(
        kind(0, 5, 20, 0, "No", "Mayor's House",
             "This unassuming house does little to impress, but is a fiscally responsible choice for "
             "a budding village.",
             "Mayor's Mansion", "Snoutly", "SVmayorhouse1.png", "SVmayorhouse1NIGHT.png", true,
             "SVmayortreat.png", false, "Zero Points"));
    // Worth its stars and aura rather than its income: 40 - 60 loses 20 points a day.
    buildings.push_back(kind(1500, 60, 40, 5, "Posh", "Mayor's Mansion",
                             "This massive mansion, while expensive, brings a Posh Aura to your village.",
                             "No", "Snoutly", "SVmayorhouse2.png", "SVmayorhouse2NIGHT.png", true,
                             "SVmayortreat.png", false, "One Thousand Five Hundred Points"));
    // Read once for both banks, so they belong to the same edition and the junior bank's upgrade
    // can be found. If the edition changes, the catalogue has to be built again.
    const bool creditUnion = SceneManager::getIsCreditUnion();
    buildings.push_back(juniorBank(creditUnion));
    buildings.push_back(fancyBank(creditUnion));
    buildings.push_back(kind(350, 15, 10, 1, "Education", "Small Library",
                             "This humble library provides adjacent buildings with a reduced upkeep cost.",
                             "Vast Library", "SVgrammybookworm", "SVlibrary1.png", "SVlibrary1NIGHT.png",
                             false, "No", true, "Three Hundred Fifty Points"));
    buildings.push_back(
        kind(850, 15, 25, 3, "Education", "Vast Library",
             "The Vast Library reduces the upkeep on adjacent buildings. It costs a bit more, but it "
             "looks nice!",
             "No", "SVgrammybookworm", "SVlibrary2.png", "SVlibrary2NIGHT.png", false, "No", false,
             "Eight Hundred Fifty Points"));
    // The only kind with negative stars. Where treat is true, treatName holds the treat's picture
    // file; where it is false, it is "No".
    buildings.push_back(
        kind(200, 10, 5, -1, "No", "Gobblers",
             "Gobbler's is kind of a restaurant. Mainly it spawns a burger treat every so often.",
             "Nourriture", "SVgobbler", "SVrestaurant1.png", "SVrestaurant1NIGHT.png", true,
             "SVfoodtreat.png", true, "Two Hundred Points"));
    buildings.push_back(
        kind(1050, 50, 20, 4, "No", "Nourriture",
             "Nourriture is Gobbler's 4-star sensation. It has a chance to generate a burger treat "
             "every so often.",
             "No", "SVgobbler", "SVrestaurant2.png", "SVrestaurant2NIGHT.png", true, "SVfoodtreat.png", false,
             "One Thousand Fifty Points"));
    buildings.push_back(kind(350, 20, 22, 1, "Productivity", "Mail Dispatch",
                             "The Mail Dispatch increases income for all adjacent buildings.", "Mail Center",
                             "SVpostmaster", "SVmail1.png", "SVmail1NIGHT.png", false, "No", true,
                             "Three Hundred Fifty Points"));
    buildings.push_back(kind(
        750, 30, 40, 3, "Productivity", "Mail Center",
        "The Mail Office increases the income of adjacent buildings. It is also quite fancy.", "No",
        "SVpostmaster", "SVmail2.png", "SVmail2NIGHT.png", false, "No", false, "Seven Hundred Fifty Points"));
    buildings.push_back(kind(300, 15, 18, 0, "No", "Ice Creamery",
                             "The Ice Creamery has a chance to spawn a treat every so often.", "Dairy Duke",
                             "SVcandyworker", "SVicecream1.png", "SVicecream1NIGHT.png", true,
                             "SVicecreamtreat.png", true, "Three Hundred Points"));
    buildings.push_back(kind(800, 20, 25, 2, "No", "Dairy Duke",
                             "The Dairy Duke is the Duke of Ice Cream. Profits and ice cream treats abound!",
                             "No", "SVcandyworker", "SVicecream2.png", "SVicecream2NIGHT.png", true,
                             "SVicecreamtreat.png", false, "Eight Hundred Points"));
    buildings.push_back(kind(350, 15, 18, 1, "No", "Toy Express",
                             "Toy Express has a chance to generate a toy every so often.", "Toyj Mahal",
                             "SVteddytoystore", "SVtoystore1.png", "SVtoystore1NIGHT.png", true,
                             "SVrockettoy.png", true, "Three Hundred Fifty Points"));
    buildings.push_back(kind(950, 20, 28, 2, "No", "Toyj Mahal",
                             "The Toyj Mahal has a chance to generate a toy every so often.", "No",
                             "SVteddytoystore", "SVtoystore2.png", "SVtoystore2NIGHT.png", true,
                             "SVrockettoy.png", false, "Nine Hundred Fifty Points"));
    buildings.push_back(kind(450, 15, 20, 2, "Education", "Mini Museum",
                             "The Mini Museum reduces the upkeep of adjacent buildings.", "Massive Museum",
                             "SVdinodocent", "SVmuseum1.png", "SVmuseum1NIGHT.png", false, "No", true,
                             "Four Hundred Fifty Points"));
    buildings.push_back(
        kind(1000, 25, 35, 3, "Education", "Massive Museum",
             "The Massive Museum reduces the upkeep of adjacent buildings and is very impressive for "
             "any village.",
             "No", "SVdinodocent", "SVmuseum2.png", "SVmuseum2NIGHT.png", false, "No", false,
             "One Thousand Points"));
    buildings.push_back(
        kind(350, 5, 0, 0, "Education", "School",
             "The School reduces the upkeep of adjacent buildings by teaching the villagers how to "
             "keep costs down.",
             "University", "SVprofessorowl", "SVschool1.png", "SVschool1NIGHT.png", false, "No", true,
             "Three Hundred Fifty Points"));
    // Several auras share one string, with commas and no spaces between them, so code that looks
    // for one aura must not compare the whole string.
    buildings.push_back(
        kind(950, 20, 10, 2, "Education,Posh", "University",
             "The University reduces the upkeep of adjacent buildings by teaching the villagers how "
             "to keep costs down.",
             "No", "SVprofessorowl", "SVschool2.png", "SVschool2NIGHT.png", false, "No", false,
             "Nine Hundred Fifty Points"));
    // The day picture serves as the night picture too, as it does for the Pirate Park and the
    // vehicles.
    buildings.push_back(kind(
        200, 5, 0, 1, "Productivity", "Park",
        "This Park increases the income of adjacent buildings by giving villagers a place to "
        "unwind.",
        "Pirate Park", "SVcatbeard", "SVpark1.png", "SVpark1.png", false, "No", true, "Two Hundred Points"));
    buildings.push_back(kind(
        650, 20, 5, 3, "Productivity,Posh", "Pirate Park",
        "The Pirate Park increases the income of adjacent buildings by giving villagers a place "
        "to unwind.",
        "No", "SVcatbeard", "SVpark2.png", "SVpark2.png", false, "No", false, "Six Hundred Fifty Points"));
    buildings.push_back(kind(450, 20, 0, 1, "Productivity,Posh", "Power Station",
                             "Power stations provide both income and luxury to all connected buildings.",
                             "Power Plant", "SVelectriccrab", "SVpower1.png", "SVpower1NIGHT.png", false,
                             "No", true, "Four Hundred Fifty Points"));
    buildings.push_back(kind(900, 35, 10, 2, "Productivity,Posh,Education", "Power Plant",
                             "Power plants provide ALL THREE auras to all connected buildings.", "No",
                             "SVelectriccrab", "SVpower2.png", "SVpower2NIGHT.png", false, "No", false,
                             "Nine Hundred Points"));
    // The vehicles start here and must remain the last three entries; a new building kind belongs
    // above this one. For vehicles charName holds a picture file name with its extension, unlike
    // the bare names used by the buildings.
    buildings.push_back(
        kind(100, 10, 0, 3, "No", "Cars",
             "Cars provide personal transportation but no revenue for the village. Cars are strictly "
             "a luxury.",
             "No", "SVtrafficlight0.png", "SVcar.png", "SVcar.png", true, "SVvehicletreat.png", false,
             "One Hundred Points"));
    // The quickest to pay off by its own figures: 25 - 5 = 20 points a day earns back 50 in two
    // and a half days.
    buildings.push_back(
        kind(50, 5, 25, 0, "No", "Buses",
             "Buses are quite profitable for your village as the revenues pay for the upkeep.", "No",
             "SVbusstop0.png", "SVbus.png", "SVbus.png", true, "SVvehicletreat.png", false, "Fifty Points"));
    buildings.push_back(kind(75, 15, 20, 1, "No", "Trolleys",
                             "Trolleys are fancy and cost less than cars. A good middle of the road choice.",
                             "No", "SVtrolleystop0.png", "SVtrolley.png", "SVtrolley.png", true,
                             "SVvehicletreat.png", false, "Seventy-Five Points"));
}

SVBuilding SVBuildingData::getBuildingByName(const std::string& name) const {
    // The exact name is tried first, so the other edition's name matters only when this catalogue
    // lacks the one asked for. "No" is found here as well, as the first entry, and so is not
    // logged as unknown.
    for (const auto& b : buildings)
        if (b.name == name)
            return b;
    // With credit unions in the catalogue, a saved "Junior Bank" comes back as "Junior Credit
    // Union" with the same cost of 400, upkeep of 5 and income of 15. The result then bears a
    // different name from the one asked for, so callers should not expect the two to be equal.
    const std::string pair = otherEditionPair(name);
    if (!pair.empty())
        for (const auto& b : buildings)
            if (b.name == pair)
                return b;
    // A name no kind bears shows as an empty plot rather than as some other kind.
    static std::mutex loggedMutex;
    // Static, so the set is shared by all catalogues and outlives a rebuild: an unknown name is
    // logged once per run, not each time it is looked up.
    static std::set<std::string> logged;
    {
        // The method is const but changes this shared set, so the lock keeps lookups on several
        // threads from altering it together. It guards the set and the log call, not the list of
        // buildings.
        std::lock_guard<std::mutex> lock(loggedMutex);
        if (logged.insert(name).second)
            engine::log("SVBuildingData: no building named \"%s\"; showing an empty plot", name.c_str());
    }
    // Before createBuildingData has run the list is empty and has no front to return, so an equal
    // empty plot is made on the spot.
    if (!buildings.empty() && buildings.front().name == "No")
        return buildings.front();
    return emptyPlot();
}

// The copy includes the empty plot at its front, so a caller that wants only real buildings has to
// skip it.
std::vector<SVBuilding> SVBuildingData::getAllBuildings() const {
    return buildings;
}

// Keeps catalogue order and gives the ten kinds marked level 1, with the bank in the form of the
// current edition.
std::vector<SVBuilding> SVBuildingData::getAllLev1Buildings() const {
    std::vector<SVBuilding> out;
    for (const auto& b : buildings)
        if (b.isLev1)
            out.push_back(b);
    return out;
}

std::vector<SVBuilding> SVBuildingData::getAllTransBuildings() const {
    // With fewer than three entries, end() - 3 would point before the start of the list, which is
    // undefined behaviour; the short list is returned whole instead.
    if (buildings.size() < 3)
        return buildings;
    // Picks by position, not by any flag: Cars, Buses and Trolleys, in that order. A kind added
    // after Trolleys would push Cars out of the result.
    return {buildings.end() - 3, buildings.end()};
}
