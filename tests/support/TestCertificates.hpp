#pragma once
// A certificate authority made for one test run, and server certificates it signs (through
// OpenSSL, with P-256 keys): for the TLS tests of the transport against a loopback HTTPS server.
#include <memory>
#include <string>
#include <vector>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace Testing {

// A certificate and its private key; owns both.
class ServerCertificate {
public:
    ServerCertificate(X509* certificate, EVP_PKEY* key);
    ~ServerCertificate();
    ServerCertificate(const ServerCertificate&) = delete;
    ServerCertificate& operator=(const ServerCertificate&) = delete;

    X509* Certificate() const { return _certificate; }
    EVP_PKEY* Key() const { return _key; }

private:
    X509* _certificate;
    EVP_PKEY* _key;
};

class TestAuthority {
public:
    // A new self-signed authority valid from a day ago for ten days.
    TestAuthority();
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    // Writes the authority's certificate as PEM; answers false when it cannot.
    bool WriteCertificate(const std::string& path) const;

    // A server certificate for the subject alternative names ("IP:127.0.0.1", "DNS:localhost"),
    // valid between the two offsets from now (in days; negative is in the past).
    std::unique_ptr<ServerCertificate> Issue(
        const std::vector<std::string>& altNames, long notBeforeDays = -1, long notAfterDays = 10) const;

private:
    std::unique_ptr<ServerCertificate> _authority;
};

} // namespace Testing
