#pragma once
// Forward declarations of the logic types that travel as event arguments. Each is defined by the
// feature that owns it; the event hub only needs the names.
namespace QuorlinLogic {

class Item; // items
class SingleDialog; // quests: one NPC dialog
struct SoulOfTheGodEnhanceResultModel; // soul of the god: the server's answer to an enhancement
class NpcOffer; // shops: an offer made by a non-player character
class Gift; // rewards: a free gift
class Guild; // backend: a guild
class ChatMessageModel; // social: one chat message
class IEventLogLine; // events: one line of the guild craft log
class FlappyManager; // events: the flappy mini game
class IMiniGame; // events: a mini game scene

} // namespace QuorlinLogic
