#pragma once
// Making small certificate authorities and loopback server certificates (EC P-256, SHA-256), for the
// test service and the demo service, which both sign their own.
#include <string>

namespace tls {

// One key with its certificate, both PEM.
struct CertifiedKey {
    std::string keyPem;
    std::string certPem;
};

class CertificateMaker {
  public:
    // A new P-256 private key, PEM.
    static std::string newKeyPem();
    // A self-signed CA certificate for the key, valid from notBefore to notAfter seconds from now.
    static std::string caCertPem(const std::string& keyPem, const std::string& commonName, long notBefore,
                                 long notAfter);
    // A server certificate for the key, signed by the CA, for the subject alternative names
    // ("IP:127.0.0.1,DNS:localhost").
    static std::string serverCertPem(const std::string& keyPem, const std::string& commonName,
                                     const std::string& altNames, const CertifiedKey& ca, long notBefore,
                                     long notAfter);
    // The DER bytes of a PEM certificate; empty when it does not read.
    static std::string pemToDer(const std::string& certPem);
    // Whether the PEM certificate is valid now and for at least the given seconds more.
    static bool validFor(const std::string& certPem, long seconds);
};

}  // namespace tls
