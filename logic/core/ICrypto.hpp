#pragma once
#include <string>

namespace QuorlinLogic {

// Compression of texts sent to the backend; the client's form passes texts through unchanged.
class ICrypto {
public:
    virtual ~ICrypto() = default;
    virtual std::string Decompress(const std::string& text) = 0;
    virtual std::string Compress(const std::string& text) = 0;
};

} // namespace QuorlinLogic
