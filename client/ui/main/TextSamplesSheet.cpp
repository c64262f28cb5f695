/*
 * Builds a full-screen sheet from two fixed tables, one row per entry: a ranked board at the top
 * and chat lines at the bottom. Show builds it once; after that the sheet is found again by its
 * object name, and Show and Hide only switch it on and off. No pointer to it is kept here, so the
 * scene is the only record that it exists.
 */
#include "client/ui/main/TextSamplesSheet.hpp"

#include <string>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora::TextSamplesSheet {
namespace {

// Shared by both tables; in the chat table Score holds the message.
struct Entry {
    const char* Name;
    const char* Score;
};

// Nicknames as other players write them.
constexpr Entry LEADERBOARD[] = {
    {"Zoë Bjørnsdóttir", "98 410"},
    {"Дмитрий Ёлкин", "91 002"},
    {"Αλέξανδρος", "88 765"},
    {"Player محمد 12", "80 300"},
    {"שלום כהן", "77 120"},
    {"王小明", "70 064"},
    {"さくら・ヒナタ", "66 600"},
    {"김민준", "61 234"},
    {"สมชาย ใจดี", "58 900"},
    {"प्रिया शर्मा", "52 018"},
    {"👍🏽 Thumbs 👋🏿", "49 999"},
    {"👨‍👩‍👧‍👦 Family", "45 500"},
    {"Rene\u0301e <b>not bold</b>", "40 010"},
    {"Αλέξανδρος محمد 王小明 김민준 สมชาย प्रिया Łukasz", "12"},
};

// The mixed lines put right-to-left text beside digits and brackets, and emoji sequences beside
// letters.
constexpr Entry CHAT[] = {
    {"王小明", "你好！今天一起打副本吗？"},
    {"محمد", "مرحبا بالجميع، المستوى 42 الآن"},
    {"שלום", "שלום לכולם! (חדש כאן)"},
    {"प्रिया", "नमस्ते दोस्तों 🙏🏽"},
    {"สมชาย", "สวัสดีครับ ยินดีที่ได้รู้จัก"},
    {"김민준", "안녕하세요 👨‍👩‍👧‍👦 길드 모집 중"},
    {"Zoë", "¡Hola! Ça va? Ещё одна 🌍"},
};

// Both the name given to the root canvas and the key Find looks up, so the two must stay the same.
const char* const NAME = "TextSamples";

// Null without a frame host or before the first Show. Show after Hide relies on this finding the
// deactivated sheet; if it did not, a second one would be built.
Platform::SceneObject* Find()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    return host ? host->Scene().Find(NAME) : nullptr;
}

void Row(Platform::SceneObject& list, int index, const Entry& entry, float top)
{
    // Rows are spaced by their height plus Theme::Step below top, so with top 112 the third row
    // (index 2) starts at 112 + 2 * (72 + Step).
    const float rowHeight = 72.0f;
    Platform::SceneObject* row
        = Kit::TopBand("Row", list, rowHeight, 0.0f, top + static_cast<float>(index) * (rowHeight + Theme::Step));
    Kit::Card(*row);
    Kit::Label(*Kit::Anchored("Rank", *row, {0.0f, 0.5f}, {Theme::PanelPadding, 0.0f}, {72.0f, 64.0f}), Kit::Amount)
        ->SetText(std::to_string(index + 1));
    // A copy of the kit style, so these changes stay with this label. With wrapping off, the long
    // last sample has to fit on one line of the 620 wide box.
    Kit::LabelStyle name = Kit::Body;
    name.Alignment = Platform::TextAnchor::MiddleLeft;
    name.Wrap = false;
    // Escaped so that the sample with bold tags shows them as characters instead of turning bold.
    Kit::Label(*Kit::Anchored("Name", *row, {0.0f, 0.5f}, {128.0f, 0.0f}, {620.0f, 64.0f}), name)
        ->SetText(Platform::EscapeRichText(entry.Name));
    Kit::LabelStyle score = Kit::Amount;
    score.Size = Theme::BodySize;
    score.Alignment = Platform::TextAnchor::MiddleRight;
    score.Color = Theme::Jules;
    Kit::Label(*Kit::Anchored("Score", *row, {1.0f, 0.5f}, {-Theme::PanelPadding, 0.0f}, {240.0f, 64.0f}), score)
        ->SetText(entry.Score);
}

} // namespace

Platform::SceneObject* Show()
{
    if (Platform::SceneObject* shown = Find()) {
        shown->SetActive(true);
        return shown;
    }
    Platform::SceneObject* root = Kit::RootCanvas(NAME, 900);
    if (!root)
        return nullptr;
    Kit::Fill(*Kit::Stretched("Back", *root), Theme::Background, true);

    // The height is fixed, not computed: 14 rows end at 112 + 14 * 72 + 13 * Step, and another
    // entry needs 72 + Step more.
    Platform::SceneObject* board = Kit::TopBand("Leaderboard", *root, 1256.0f, Theme::EdgeMargin, Theme::EdgeMargin);
    Kit::Panel(*board);
    Kit::Label(*Kit::TopBand("Title", *board, 88.0f, Theme::PanelPadding, 16.0f), Kit::Title)->SetText("Leaderboard");
    for (int i = 0; i < static_cast<int>(std::size(LEADERBOARD)); ++i)
        Row(*board, i, LEADERBOARD[i], 112.0f);

    Platform::SceneObject* chat = Kit::BottomBand("Chat", *root, 568.0f, Theme::EdgeMargin, Theme::EdgeMargin);
    Kit::Panel(*chat);
    Kit::Label(*Kit::TopBand("Title", *chat, 72.0f, Theme::PanelPadding, 8.0f), Kit::Title)->SetText("Chat");
    Kit::LabelStyle line = Kit::Small;
    line.Alignment = Platform::TextAnchor::MiddleLeft;
    line.Color = Theme::Text;
    line.Wrap = false;
    for (int i = 0; i < static_cast<int>(std::size(CHAT)); ++i) {
        // Seven lines fit the 568 high panel: the last starts at 88 + 6 * 64 = 472 and ends at
        // 528. An eighth would end at 592, past the edge.
        Platform::SceneObject* band
            = Kit::TopBand("Line", *chat, 56.0f, Theme::PanelPadding, 88.0f + static_cast<float>(i) * 64.0f);
        // The name in the muted colour, the message as written; both escaped, as outside text.
        Kit::Label(*band, line)
            ->SetText("<color=#AAB3E6>" + Platform::EscapeRichText(CHAT[i].Name) + ":</color> "
                + Platform::EscapeRichText(CHAT[i].Score));
    }
    return root;
}

void Hide()
{
    if (Platform::SceneObject* shown = Find())
        shown->SetActive(false);
}

} // namespace Velmora::TextSamplesSheet
