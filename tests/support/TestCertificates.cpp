/*
 * Builds two certificate authorities and four server certificates in the constructor, which
 * shared() runs once, on first use. All four server certificates are made for one key pair, so a
 * server can switch certificate by ServerCert and keep keyPem. They differ from the good one in a
 * single respect: the signer, the validity period or the host name.
 */
#include "support/TestCertificates.h"

#include "tools/tls/CertificateMaker.h"

namespace testkit {
namespace {

constexpr long kDay = 24 * 3600;

}  // namespace

const TestCertificates& TestCertificates::shared() {
    static const TestCertificates certs;
    return certs;
}

TestCertificates::TestCertificates() {
    using tls::CertificateMaker;
    // The key has to exist first, because the CA certificate is made from it; certPem stays empty
    // until the next line.
    tls::CertifiedKey ca{CertificateMaker::newKeyPem(), ""};
    ca.certPem = CertificateMaker::caCertPem(ca.keyPem, "Coinwick Test CA", -kDay, 30 * kDay);
    tls::CertifiedKey other{CertificateMaker::newKeyPem(), ""};
    other.certPem = CertificateMaker::caCertPem(other.keyPem, "Coinwick Other CA", -kDay, 30 * kDay);
    keyPem = CertificateMaker::newKeyPem();
    const char* loopback = "IP:127.0.0.1,DNS:localhost";
    // The validity bounds are offsets in seconds from now: this one began an hour ago and ends in
    // two days, well inside the CA's 30 days.
    good_ = CertificateMaker::serverCertPem(keyPem, "127.0.0.1", loopback, ca, -3600, 2 * kDay);
    otherCa_ = CertificateMaker::serverCertPem(keyPem, "127.0.0.1", loopback, other, -3600, 2 * kDay);
    // Valid from three days ago until one day ago, so the date is its one defect.
    expired_ = CertificateMaker::serverCertPem(keyPem, "127.0.0.1", loopback, ca, -3 * kDay, -kDay);
    wrongHost_ = CertificateMaker::serverCertPem(keyPem, "wrong.example.com", "DNS:wrong.example.com", ca,
                                                 -3600, 2 * kDay);
    caPem = ca.certPem;
    caDer = CertificateMaker::pemToDer(ca.certPem);
}

std::string TestCertificates::certPem(ServerCert which) const {
    switch (which) {
        case ServerCert::Good:
            return good_;
        case ServerCert::OtherCa:
            return otherCa_;
        case ServerCert::Expired:
            return expired_;
        case ServerCert::WrongHost:
            return wrongHost_;
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return good_;
}

}  // namespace testkit
