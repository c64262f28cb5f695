#pragma once
// The headless game's chat commands: connect a channel, send, list and wait for a message.
#include <string>

namespace Velmora {

struct ScriptCall;

namespace ChatCommands {

// "chat open|send|list|await CHANNEL ..." (the script command table's row); an empty text on
// success, else why it failed.
std::string Execute(ScriptCall& call);

} // namespace ChatCommands
} // namespace Velmora
