#pragma once
#include "logic/core/ICrypto.hpp"

namespace Velmora {

// Texts travel uncompressed: both directions hand the text back unchanged.
class Cryptography : public QuorlinLogic::ICrypto {
public:
    std::string Decompress(const std::string& text) override { return text; }
    std::string Compress(const std::string& text) override { return text; }
};

} // namespace Velmora
