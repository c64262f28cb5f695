/*
 * Makes P-256 keys and X.509 certificates in memory through OpenSSL: a self-signed authority
 * first, then server certificates signed with the authority's key. Both kinds are built in the
 * same order: subject, dates and public key, then the extensions, then the signature, which has to
 * come last because it covers everything set before it. The finished certificate and key pass to a
 * ServerCertificate, which frees them together. The authority has to exist before anything is
 * issued, since each server certificate takes its issuer name, key identifier and signature from
 * it.
 */
#include "support/TestCertificates.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace Testing {
namespace {

EVP_PKEY* NewKey()
{
    return EVP_EC_gen("P-256");
}

// The authority and the server certificates draw from this one counter, so certificates of the
// same issuer name do not repeat a serial number.
long g_serial = 1;

void AddExtension(X509* certificate, X509* issuer, int id, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Some values are worked out from these two certificates: "hash" reads the subject's public
    // key and "keyid:always" the issuer's key identifier, so both must be in place before the
    // call.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str());
    if (extension) {
        // OpenSSL adds a copy at the end (-1), so the local extension still has to be freed.
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
}

// A certificate of `key` for the common name, signed by `signer` (itself when none).
X509* NewCertificate(EVP_PKEY* key, const std::string& commonName, const ServerCertificate* signer, long notBeforeDays,
    long notAfterDays)
{
    X509* certificate = X509_new();
    // The field counts from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), g_serial++);
    X509_gmtime_adj(X509_getm_notBefore(certificate), notBeforeDays * 86400L);
    X509_gmtime_adj(X509_getm_notAfter(certificate), notAfterDays * 86400L);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(
        name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Velmora tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // A self-signed certificate copies its issuer from its own subject, so the subject entries
    // must be added before this.
    X509* issuer = signer ? signer->Certificate() : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(issuer));
    // Still unsigned here: the caller adds the extensions and then signs.
    return certificate;
}

} // namespace

ServerCertificate::ServerCertificate(X509* certificate, EVP_PKEY* key)
    : _certificate(certificate)
    , _key(key)
{ }

ServerCertificate::~ServerCertificate()
{
    X509_free(_certificate);
    EVP_PKEY_free(_key);
}

TestAuthority::TestAuthority()
{
    EVP_PKEY* key = NewKey();
    X509* certificate = NewCertificate(key, "Velmora test authority", nullptr, -1, 10);
    AddExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Issue's "keyid:always" copies this identifier into each server certificate, so the authority
    // must carry it.
    AddExtension(certificate, certificate, NID_subject_key_identifier, "hash");
    X509_sign(certificate, key, EVP_sha256());
    _authority = std::make_unique<ServerCertificate>(certificate, key);
}

TestAuthority::~TestAuthority() = default;

bool TestAuthority::WriteCertificate(const std::string& path) const
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    const bool written = PEM_write_X509(file, _authority->Certificate()) == 1;
    // Closing flushes buffered data and can fail too, so both results count; fclose stands first
    // so that the file is closed even after a failed write.
    return std::fclose(file) == 0 && written;
}

std::unique_ptr<ServerCertificate> TestAuthority::Issue(
    const std::vector<std::string>& altNames, long notBeforeDays, long notAfterDays) const
{
    EVP_PKEY* key = NewKey();
    X509* certificate = NewCertificate(key, "loopback server", _authority.get(), notBeforeDays, notAfterDays);
    std::string names;
    for (const std::string& altName : altNames)
        names += (names.empty() ? "" : ",") + altName;
    AddExtension(certificate, _authority->Certificate(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate, _authority->Certificate(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(certificate, _authority->Certificate(), NID_ext_key_usage, "serverAuth");
    AddExtension(certificate, _authority->Certificate(), NID_authority_key_identifier, "keyid:always");
    if (!names.empty())
        AddExtension(certificate, _authority->Certificate(), NID_subject_alt_name, names);
    X509_sign(certificate, _authority->Key(), EVP_sha256());
    return std::make_unique<ServerCertificate>(certificate, key);
}

} // namespace Testing
