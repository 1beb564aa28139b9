/*
 * Makes P-256 keys and X.509 certificates with OpenSSL, taking and returning PEM text so that no
 * OpenSSL object outlives a call. A caller first makes a key, then a CA certificate for it, and
 * passes the two together when a server certificate is to be signed. Both kinds of certificate are
 * built by makeCert, which treats a null issuer as self-signed. An unreadable key or a failed
 * signature throws, while the two functions that only inspect a certificate answer empty or false
 * when it does not read.
 */
#include "tools/tls/CertificateMaker.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <stdexcept>

namespace tls {
namespace {

// The caller owns the returned key and must free it. The BIO reads straight from the string's
// memory without copying it.
EVP_PKEY* readKey(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key)
        throw std::runtime_error("cannot read a private key");
    return key;
}

// Returns null instead of throwing, so each caller decides what an unreadable certificate means;
// the caller frees the result.
X509* readCert(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return cert;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Values such as "hash" and "keyid" are computed from these two certificates, so the subject's
    // public key must be set before this runs.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        throw std::runtime_error("cannot make a certificate extension");
    // X509_add_ext stores a copy, so the original is still freed here; -1 appends it at the end.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

std::string toPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    // The data pointer refers to the BIO's own buffer, so the text is copied before the BIO is
    // freed.
    std::string pem(data, size_t(n));
    BIO_free(bio);
    return pem;
}

// A certificate for key, signed by issuerKey (issuer null: self-signed).
std::string makeCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                     bool isCa, const std::string& altNames, long notBefore, long notAfter) {
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit (0xff becomes 0x7f) keeps the number below 2^127, so its signed DER
    // form needs no extra leading zero byte.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    // Both limits are offsets in seconds from now; -3600 makes the certificate valid since an hour
    // ago.
    X509_gmtime_adj(X509_getm_notBefore(cert), notBefore);
    X509_gmtime_adj(X509_getm_notAfter(cert), notAfter);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Coinwick"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509* signer = issuer ? issuer : cert;
    // The name is copied, so a self-signed certificate needs its subject filled in before this
    // line.
    X509_set_issuer_name(cert, X509_get_subject_name(signer));
    try {
        addExtension(cert, signer, NID_subject_key_identifier, "hash");
        // "keyid:always" copies the issuer's subject key identifier and fails if there is none; CA
        // certificates made here carry one from the line above.
        if (issuer)
            addExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
        if (isCa) {
            addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
            addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        } else {
            addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
            addExtension(cert, signer, NID_key_usage, "critical,digitalSignature");
            addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
            addExtension(cert, signer, NID_subject_alt_name, altNames.c_str());
        }
        // Signing comes last because the signature covers all fields and extensions; a later
        // change would invalidate it.
        if (X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign a certificate");
    } catch (...) {
        X509_free(cert);
        throw;
    }
    std::string pem = toPem(cert);
    X509_free(cert);
    return pem;
}

}  // namespace

std::string CertificateMaker::newKeyPem() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key)
        throw std::runtime_error("cannot generate a key");
    BIO* bio = BIO_new(BIO_s_mem());
    // The null cipher writes the key unencrypted, so readKey needs no passphrase.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    std::string pem(data, size_t(n));
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

std::string CertificateMaker::caCertPem(const std::string& keyPem, const std::string& commonName,
                                        long notBefore, long notAfter) {
    EVP_PKEY* key = readKey(keyPem);
    std::string pem;
    try {
        pem = makeCert(key, commonName, nullptr, nullptr, true, "", notBefore, notAfter);
    } catch (...) {
        EVP_PKEY_free(key);
        throw;
    }
    EVP_PKEY_free(key);
    return pem;
}

std::string CertificateMaker::serverCertPem(const std::string& keyPem, const std::string& commonName,
                                            const std::string& altNames, const CertifiedKey& ca,
                                            long notBefore, long notAfter) {
    X509* caCert = readCert(ca.certPem);
    if (!caCert)
        throw std::runtime_error("cannot read the CA certificate");
    // Both start null because either readKey may throw before its key is set, and EVP_PKEY_free
    // accepts null.
    EVP_PKEY* key = nullptr;
    EVP_PKEY* caKey = nullptr;
    std::string pem;
    try {
        key = readKey(keyPem);
        caKey = readKey(ca.keyPem);
        pem = makeCert(key, commonName, caCert, caKey, false, altNames, notBefore, notAfter);
    } catch (...) {
        EVP_PKEY_free(key);
        EVP_PKEY_free(caKey);
        X509_free(caCert);
        throw;
    }
    EVP_PKEY_free(key);
    EVP_PKEY_free(caKey);
    X509_free(caCert);
    return pem;
}

std::string CertificateMaker::pemToDer(const std::string& certPem) {
    X509* cert = readCert(certPem);
    if (!cert)
        return {};
    unsigned char* data = nullptr;
    // Given a null pointer, i2d_X509 allocates the buffer itself, hence OPENSSL_free below; a
    // negative length means failure and leaves the result empty.
    int n = i2d_X509(cert, &data);
    std::string der;
    if (n > 0)
        der.assign(reinterpret_cast<char*>(data), size_t(n));
    OPENSSL_free(data);
    X509_free(cert);
    return der;
}

bool CertificateMaker::validFor(const std::string& certPem, long seconds) {
    X509* cert = readCert(certPem);
    if (!cert)
        return false;
    time_t now = std::time(nullptr);
    time_t later = now + seconds;
    // X509_cmp_time returns 0 on error, which fails either comparison, and counts an equal time as
    // earlier. With 100 seconds left, asking for 60 gives true and asking for 100 gives false.
    bool ok = X509_cmp_time(X509_get0_notBefore(cert), &now) < 0 &&
              X509_cmp_time(X509_get0_notAfter(cert), &later) > 0;
    X509_free(cert);
    return ok;
}

}  // namespace tls
