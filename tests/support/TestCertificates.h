#pragma once
#include <string>

namespace testkit {

// Certificates made at test time for the loopback service (EC P-256, generated once per process).
// The test CA signs the good, expired and wrong-host server certificates; a second CA, which no test
// trusts, signs the "other CA" one. Every server certificate uses the same key.
enum class ServerCert {
    Good,       // signed by the test CA, for 127.0.0.1 and localhost, valid now
    OtherCa,    // like Good, but signed by a CA the client does not trust
    Expired,    // signed by the test CA, expired yesterday
    WrongHost,  // signed by the test CA, valid now, but only for wrong.example.com
};

class TestCertificates {
  public:
    static const TestCertificates& shared();

    std::string caDer;   // the test CA certificate, DER (what the asset "cacert.der" holds)
    std::string caPem;   // the same, PEM
    std::string keyPem;  // the private key of every server certificate
    std::string certPem(ServerCert which) const;

  private:
    TestCertificates();
    std::string good_, otherCa_, expired_, wrongHost_;
};

}  // namespace testkit
