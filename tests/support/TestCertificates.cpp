#include "support/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace testkit {
namespace {

constexpr long kDay = 24 * 3600;

EVP_PKEY* newKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key)
        throw std::runtime_error("cannot generate a test key");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        throw std::runtime_error("cannot make a certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for key, signed by issuerKey (issuer null: self-signed), valid from notBefore to notAfter
// seconds from now.
X509* makeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCa,
               const char* altNames, long notBefore, long notAfter) {
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert), notBefore);
    X509_gmtime_adj(X509_getm_notAfter(cert), notAfter);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Coinwick Tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509* signer = issuer ? issuer : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(signer));
    addExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (issuer)
        addExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    if (isCa) {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert, signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert, signer, NID_subject_alt_name, altNames);
    }
    if (X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) == 0) {
        throw std::runtime_error("cannot sign a test certificate");
    }
    return cert;
}

std::string toPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    std::string pem(data, size_t(n));
    BIO_free(bio);
    return pem;
}

std::string toDer(X509* cert) {
    unsigned char* data = nullptr;
    int n = i2d_X509(cert, &data);
    std::string der(reinterpret_cast<char*>(data), size_t(n));
    OPENSSL_free(data);
    return der;
}

}  // namespace

const TestCertificates& TestCertificates::shared() {
    static const TestCertificates certs;
    return certs;
}

TestCertificates::TestCertificates() {
    EVP_PKEY* caKey = newKey();
    EVP_PKEY* otherKey = newKey();
    EVP_PKEY* serverKey = newKey();
    X509* ca = makeCert(caKey, "Coinwick Test CA", nullptr, nullptr, true, nullptr, -kDay, 30 * kDay);
    X509* other = makeCert(otherKey, "Coinwick Other CA", nullptr, nullptr, true, nullptr, -kDay, 30 * kDay);
    const char* loopback = "IP:127.0.0.1,DNS:localhost";
    X509* good = makeCert(serverKey, "127.0.0.1", ca, caKey, false, loopback, -3600, 2 * kDay);
    X509* byOther = makeCert(serverKey, "127.0.0.1", other, otherKey, false, loopback, -3600, 2 * kDay);
    X509* expired = makeCert(serverKey, "127.0.0.1", ca, caKey, false, loopback, -3 * kDay, -kDay);
    X509* wrongHost =
        makeCert(serverKey, "wrong.example.com", ca, caKey, false, "DNS:wrong.example.com", -3600, 2 * kDay);
    caDer = toDer(ca);
    caPem = toPem(ca);
    good_ = toPem(good);
    otherCa_ = toPem(byOther);
    expired_ = toPem(expired);
    wrongHost_ = toPem(wrongHost);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, serverKey, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    keyPem.assign(data, size_t(n));
    BIO_free(bio);
    for (X509* c : {ca, other, good, byOther, expired, wrongHost}) X509_free(c);
    for (EVP_PKEY* k : {caKey, otherKey, serverKey}) EVP_PKEY_free(k);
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
    return good_;
}

}  // namespace testkit
