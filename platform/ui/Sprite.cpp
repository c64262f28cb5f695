/*
 * Keeps one process-wide pair of maps, single sprites and sheets, which registration fills and
 * lookups read; a name may stand in both without clashing.
 */
#include "platform/ui/Sprite.hpp"

#include <map>
#include <utility>

namespace Platform {
namespace {

struct Catalog {
    std::map<std::string, SpriteSource, std::less<>> Singles;
    std::map<std::string, std::vector<SpriteSource>, std::less<>> Sheets;
};

Catalog& Instance()
{
    // Built on first use, so static initialisers elsewhere may already register sprites.
    static Catalog catalog;
    return catalog;
}

} // namespace

void SpriteCatalog::Register(std::string name, SpriteSource source)
{
    Instance().Singles[std::move(name)] = std::move(source);
}

void SpriteCatalog::RegisterSheet(std::string name, std::vector<SpriteSource> entries)
{
    Instance().Sheets[std::move(name)] = std::move(entries);
}

// A negative index looks among the singles, any other in the sheets: index 3 of a three-entry
// sheet gives null. The pointer leads into the catalogue itself, so Clear, or registering that
// sheet again, invalidates it.
const SpriteSource* SpriteCatalog::Find(std::string_view sheet, int index)
{
    Catalog& catalog = Instance();
    if (index < 0) {
        auto found = catalog.Singles.find(sheet);
        return found == catalog.Singles.end() ? nullptr : &found->second;
    }
    auto found = catalog.Sheets.find(sheet);
    if (found == catalog.Sheets.end() || static_cast<std::size_t>(index) >= found->second.size())
        return nullptr;
    return &found->second[static_cast<std::size_t>(index)];
}

std::size_t SpriteCatalog::SheetSize(std::string_view sheet)
{
    Catalog& catalog = Instance();
    auto found = catalog.Sheets.find(sheet);
    return found == catalog.Sheets.end() ? 0 : found->second.size();
}

void SpriteCatalog::Clear()
{
    Instance().Singles.clear();
    Instance().Sheets.clear();
}

} // namespace Platform
