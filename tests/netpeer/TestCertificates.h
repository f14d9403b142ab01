#pragma once
// Certificates made at test time: a throw-away CA and server certificates it signs, written
// as PEM files into a fresh temporary folder that is removed again with the object.

#include <filesystem>
#include <string>
#include <vector>

namespace testpeer {

struct ServerIdentity {
    std::filesystem::path certificateFile;  // the leaf, then the CA
    std::filesystem::path keyFile;
};

class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    /// The CA that signs every identity made by Issue(); hand it to the client as its CA file.
    const std::filesystem::path& caFile() const { return caFile_; }

    /// A server certificate for the given names ("127.0.0.1", "localhost", ...): entries that
    /// parse as IP addresses become IP entries, the rest DNS entries. `signedByCa` false makes
    /// a self-signed certificate nobody trusts.
    ServerIdentity Issue(const std::vector<std::string>& names, bool signedByCa = true);

private:
    struct Keys;
    std::filesystem::path folder_;
    std::filesystem::path caFile_;
    Keys* keys_;
    int issued_ = 0;
};

}  // namespace testpeer
