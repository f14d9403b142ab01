/*
 * Builds X.509 certificates with OpenSSL and writes them as PEM files for a TLS server and its
 * client to load. The constructor makes the folder, then a CA key and certificate that stay in
 * memory, because each later Issue call may sign with them. Issue makes a new key and certificate,
 * writes both to numbered files and frees the OpenSSL objects, so what the caller gets is a pair
 * of paths. Those paths are good for as long as the TestCertificates object lives.
 */
#include "tests/netpeer/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <stdexcept>

namespace testpeer {
namespace {

// The caller owns the key and releases it with EVP_PKEY_free.
EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("EC key generation failed");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context tells OpenSSL which certificates the value refers to: the value "hash", for
    // example, is worked out from the subject's public key.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) throw std::runtime_error("bad certificate extension " + value);
    // X509_add_ext stores a copy, so the extension made here still has to be freed; -1 appends it
    // after those already present.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* MakeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                      bool isCa, const std::vector<std::string>& names) {
    static std::mt19937 serials(std::random_device{}());
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    // The mask keeps the serial within 31 bits and so never negative.
    ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(serials() & 0x7fffffff));
    // Valid from an hour ago, so a clock slightly behind still accepts it, until 24 hours from
    // now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // The subject name has to be complete by now, because a self-signed certificate copies it as
    // its issuer.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    if (isCa) {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        std::string san;
        for (const auto& entry : names) {
            unsigned char buffer[16];
            const bool isIp = inet_pton(AF_INET, entry.c_str(), buffer) == 1 ||
                              inet_pton(AF_INET6, entry.c_str(), buffer) == 1;
            san += (san.empty() ? "" : ",") + std::string(isIp ? "IP:" : "DNS:") + entry;
        }
        if (!san.empty()) AddExtension(cert, signer, NID_subject_alt_name, san);
    }
    AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers everything set above. Without an issuer key
    // the certificate is signed with its own.
    if (!X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()))
        throw std::runtime_error("signing failed");
    return cert;
}

// Certificates are written in the order given, so a server's own must come first in a chain. A
// null key writes none, and an empty list leaves a file with just the key.
void WritePem(const std::filesystem::path& path, const std::vector<X509*>& certs, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) throw std::runtime_error("cannot write " + path.string());
    for (X509* cert : certs) PEM_write_X509(file, cert);
    if (key) PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
}

}  // namespace

struct TestCertificates::Keys {
    EVP_PKEY* caKey = nullptr;
    X509* caCert = nullptr;
};

TestCertificates::TestCertificates() : keys_(new Keys) {
    std::string pattern = (std::filesystem::temp_directory_path() / "moodslope-certs-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    keys_->caKey = NewKey();
    keys_->caCert = MakeCertificate(keys_->caKey, "moodslope test CA", nullptr, nullptr, true, {});
    caFile_ = folder_ / "ca.pem";
    WritePem(caFile_, {keys_->caCert}, nullptr);
}

TestCertificates::~TestCertificates() {
    X509_free(keys_->caCert);
    EVP_PKEY_free(keys_->caKey);
    delete keys_;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

ServerIdentity TestCertificates::Issue(const std::vector<std::string>& names, bool signedByCa) {
    // Counting up first gives server1.pem and server1.key, then server2, so identities from one
    // object don't overwrite each other.
    const int index = ++issued_;
    EVP_PKEY* key = NewKey();
    X509* cert = signedByCa ? MakeCertificate(key, names.empty() ? "server" : names.front(), keys_->caCert,
                                              keys_->caKey, false, names)
                            : MakeCertificate(key, names.empty() ? "server" : names.front(), nullptr, nullptr,
                                              false, names);
    ServerIdentity identity;
    identity.certificateFile = folder_ / ("server" + std::to_string(index) + ".pem");
    identity.keyFile = folder_ / ("server" + std::to_string(index) + ".key");
    if (signedByCa)
        WritePem(identity.certificateFile, {cert, keys_->caCert}, nullptr);
    else
        WritePem(identity.certificateFile, {cert}, nullptr);
    WritePem(identity.keyFile, {}, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return identity;
}

}  // namespace testpeer
