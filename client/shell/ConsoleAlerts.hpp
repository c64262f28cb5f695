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
        // One write per line, so that log lines from other threads never break into it.
        std::string line = "alert " + key;
        for (const std::string& arg : args)
            line += ' ' + arg;
        _out << line + '\n' << std::flush;
    }
    void ShowUntranslated(const std::string& text) override { _out << "alert " + text + '\n' << std::flush; }

private:
    std::ostream& _out;
};

} // namespace Velmora
