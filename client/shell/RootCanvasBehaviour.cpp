#include "client/shell/RootCanvasBehaviour.hpp"

#include <cstdio>
#include <string>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Screen.hpp"

namespace Velmora {
namespace {

Platform::Ref<RootCanvasBehaviour> g_root;

bool Same(const Platform::Rect& a, const Platform::Rect& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

RootCanvasBehaviour* RootCanvasBehaviour::Instance()
{
    return g_root.Get();
}

void RootCanvasBehaviour::Awake()
{
    g_root = this;
    _rect = GetSceneObject()->GetComponent<Platform::RectTransform>();
    QuorlinLogic::GameManager::EventManager().OnNotchAdjusted.Add(
        this, [this](float value) { ApplyTopRectAdjustment(value); });
    if (const Velmora::Settings* settings = GameMaster::Settings())
        _yRectHeight = static_cast<float>(settings->TopBarPosition());
    Refresh();
}

void RootCanvasBehaviour::OnDestroy()
{
    QuorlinLogic::GameManager::EventManager().OnNotchAdjusted.Remove(this);
    if (g_root.Raw() == this)
        g_root = nullptr;
}

Platform::Rect RootCanvasBehaviour::GetSafeArea()
{
    return Platform::Screen::SafeArea();
}

void RootCanvasBehaviour::Refresh()
{
    const Platform::Rect area = GetSafeArea();
    if (!Same(area, _lastSafeArea))
        ApplySafeArea(area);
}

void RootCanvasBehaviour::ApplySafeArea(Platform::Rect area)
{
    _lastSafeArea = area;
    const float width = static_cast<float>(Platform::Screen::Width());
    const float height = static_cast<float>(Platform::Screen::Height());
    if (width <= 0 || height <= 0 || height - _yRectHeight <= 0)
        return;
    if (Platform::RectTransform* rect = _rect.Get())
        rect->SetAnchors(
            {area.X / width, area.Y / height}, {(area.X + area.Width) / width, TopEdge(area, height, _yRectHeight)});
    Platform::LogSink::Write(Platform::LogLevel::Debug,
        "New safe area applied to " + GetSceneObject()->Name() + ": x=" + Number(area.X) + ", y=" + Number(area.Y)
            + ", w=" + Number(area.Width) + ", h=" + Number(area.Height) + " on full extents w=" + Number(width)
            + ", h=" + Number(height));
}

float RootCanvasBehaviour::TopEdge(Platform::Rect area, float screenHeight, float adjustment)
{
    if (screenHeight <= 0 || screenHeight - adjustment <= 0)
        return 1.0f;
    return (area.Y + area.Height) / (screenHeight - adjustment);
}

void RootCanvasBehaviour::ApplyTopRectAdjustment(float value)
{
    _yRectHeight = value;
    ApplySafeArea(GetSafeArea());
}

} // namespace Velmora
