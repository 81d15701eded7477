/*
 * Makes a throwaway TLS identity with OpenSSL and leaves it on disk as two PEM files. WriteInto
 * generates the key, fills in a certificate around it and signs it with that same key, then passes
 * each object through Pem to WriteFile. Each OpenSSL object sits in a unique_ptr with its own free
 * function, so a throw at a later step leaks nothing.
 */
#include "unit/gameserver/http/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace gameserver::test {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

std::string Pem(const std::function<int(BIO*)>& write) {
    Bio bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || write(bio.get()) != 1)
        throw std::runtime_error("cannot write PEM");
    // The buffer behind `data` belongs to the BIO, so the text is copied into a string before
    // `bio` frees it on return.
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

SelfSignedCertificate SelfSignedCertificate::WriteInto(const std::filesystem::path& folder) {
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    Certificate cert(X509_new(), X509_free);
    if (!key || !cert)
        throw std::runtime_error("cannot make a key and a certificate");
    // The version field counts from zero: 2 means X.509 v3.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Validity begins an hour in the past, so a peer whose clock runs slightly behind still
    // accepts the certificate, and ends 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    // `name` points into the certificate and is not freed here. Using it as the issuer too, once
    // CN is added, is what makes the certificate self-signed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    X509_set_issuer_name(cert.get(), name);
    // The signature covers the fields set above, so it comes last; a change after it would
    // invalidate it.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        throw std::runtime_error("cannot sign the certificate");

    SelfSignedCertificate written{folder / "server.crt", folder / "server.key"};
    WriteFile(written.certFile, Pem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); }));
    // With no cipher and no passphrase the key is written unencrypted, so it can be loaded without
    // a prompt.
    WriteFile(written.keyFile, Pem([&](BIO* bio) {
                  return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
              }));
    return written;
}

}  // namespace gameserver::test
