#pragma once
// The headless game's alerts: each one is a line on the error stream, "alert KEY ARGS" for a
// translation key with its arguments, "alert TEXT" for a literal (server) text.
#include <ostream>
#include <string>
#include <vector>

#include "logic/core/ClientServices.hpp"

namespace Velmora {

class ConsoleAlerts : public QuorlinLogic::IAlerts {
public:
    explicit ConsoleAlerts(std::ostream& out)
        : _out(out)
    { }

    void Show(const std::string& key, const std::vector<std::string>& args) override
    {
        _out << "alert " << key;
        for (const std::string& arg : args)
            _out << ' ' << arg;
        _out << std::endl;
    }
    void ShowUntranslated(const std::string& text) override { _out << "alert " << text << std::endl; }

private:
    std::ostream& _out;
};

} // namespace Velmora
