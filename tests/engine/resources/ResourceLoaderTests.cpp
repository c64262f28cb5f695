// Loading by path (registry first, then packaged texts), the exact-kind rule, the background form
// and its requester, and the keyed template copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/core/CoroutineInvoker.hpp"
#include "engine/resources/ResourceLoader.hpp"
#include "engine/resources/ResourceRegistry.hpp"
#include "engine/resources/SceneObjectTemplate.hpp"
#include "engine/resources/TextAsset.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {
namespace {

namespace fs = std::filesystem;
using Platform::LogLevel;

// The inherited constructor takes the resource's name. The class adds nothing, so tests with it
// are about kind alone.
class Picture : public Resource {
public:
    using Resource::Resource;
};
// A subtype of Picture, for showing that a load asked for the base kind refuses it.
class AnimatedPicture final : public Picture {
public:
    using Picture::Picture;
};

// Serves as the requester of background loads and as the component looked for on template copies.
class Slot : public Platform::Component { };

// Gives each test its own resource root on disk with one packaged text, and a CoroutineInvoker for
// background loads.
class ResourceLoaderTest : public Testing::HostFixture {
protected:
    fs::path Root;

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "harrowby-res-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the
        // string then holds the real path. It returns null on failure, which ends the set-up here.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Root = pattern;
        fs::create_directories(Root / "data");
        std::ofstream(Root / "data/notes.json") << "{\"a\":1}";
        Platform::Resources::SetRoot(Root.string());
        Host.CreateObject("holder")->AddComponent<CoroutineInvoker>();
    }
    void TearDown() override
    {
        // The registry and the root are static and outlive the fixture, so entries left behind
        // would be found by the next test.
        ResourceRegistry::Clear();
        Platform::Resources::SetRoot("");
        // The overload with an error code does not throw, so a failed clean-up cannot end the
        // tear-down.
        std::error_code ignored;
        fs::remove_all(Root, ignored);
    }
};

TEST_F(ResourceLoaderTest, LoadsTextsAndRegisteredObjectsOfExactlyTheAskedKind)
{
    // The path is given without the .json extension of the file on disk, and the same short path
    // becomes the asset's name.
    auto text = ResourceLoader::Load<TextAsset>("data/notes");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "{\"a\":1}");
    EXPECT_EQ(text->Name(), "data/notes");

    auto picture = std::make_shared<Picture>("icons/star");
    ResourceRegistry::Register("icons/star", picture);
    // The registered object itself comes back, not a copy, so the pointers are equal.
    EXPECT_EQ(ResourceLoader::Load<Picture>("icons/star"), picture);
    EXPECT_TRUE(Capture.Lines(LogLevel::Warning).empty());

    // A text asked for as a picture, a subtype asked for as its base, and a missing path.
    ResourceRegistry::Register("icons/spin", std::make_shared<AnimatedPicture>("icons/spin"));
    // The text exists but has the wrong kind, so the warning differs from that for a path where
    // nothing is found.
    EXPECT_EQ(ResourceLoader::Load<Picture>("data/notes"), nullptr);
    EXPECT_EQ(ResourceLoader::Load<Picture>("icons/spin"), nullptr);
    EXPECT_EQ(ResourceLoader::Load<TextAsset>("data/missing"), nullptr);
    // The expected text holds the full type name, so moving or renaming Picture changes this line.
    EXPECT_TRUE(Capture.Contains(LogLevel::Warning,
        "Loaded object with name : icons/spin cannot be converted to type:  Harrowby::(anonymous namespace)::Picture"));
    EXPECT_TRUE(Capture.Contains(LogLevel::Warning, "Loaded object with name : data/notes cannot be converted"));
    EXPECT_TRUE(Capture.Contains(LogLevel::Warning, "Couldn't load object with the name : data/missing"));
}

TEST_F(ResourceLoaderTest, BackgroundLoadAnswersOnALaterFrameOnlyWhileTheRequesterLives)
{
    auto* requester = Host.CreateObject("requester")->AddComponent<Slot>();
    auto* doomed = Host.CreateObject("doomed")->AddComponent<Slot>();
    std::vector<std::string> answers;
    // Makes a callback that notes its label with the loaded text, or "none" for a null result. The
    // label is copied into the inner function because the callback runs after this call has
    // returned.
    auto record = [&answers](const std::string& label) {
        return [&answers, label](std::shared_ptr<TextAsset> loaded) {
            answers.push_back(label + ":" + (loaded ? loaded->Text() : "none"));
        };
    };
    ResourceLoader::Load<TextAsset>("data/notes", record("alive"), requester);
    ResourceLoader::Load<TextAsset>("data/missing", record("missing"), requester);
    ResourceLoader::Load<TextAsset>("data/notes", record("doomed"), doomed);
    ResourceLoader::Load<TextAsset>("data/notes", record("null"), nullptr);
    EXPECT_TRUE(answers.empty()) << "completion must not run inside the call";

    // Destroyed after the request but before a frame runs, so its answer is dropped. A null
    // requester gets none either, which leaves two answers out of four requests, in the order they
    // were asked for.
    doomed->GetSceneObject()->Destroy();
    Frame(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"alive:{\"a\":1}", "missing:none"}));
    EXPECT_TRUE(Capture.Contains(LogLevel::Warning, "Couldn't load object with the name : data/missing"));
}

TEST_F(ResourceLoaderTest, BackgroundLoadWithoutTaskRunnerAnswersNoneAtOnce)
{
    auto* requester = Host.CreateObject("requester")->AddComponent<Slot>();
    // Removed at once, so no invoker is left when the load is asked for.
    CoroutineInvoker::Instance()->GetSceneObject()->DestroyImmediate();
    int calls = 0;
    // Starts as a real object, so the null found at the end must have been written by the
    // callback.
    std::shared_ptr<TextAsset> answer = std::make_shared<TextAsset>("x", "x");
    ResourceLoader::Load<TextAsset>(
        "data/notes",
        [&](std::shared_ptr<TextAsset> loaded) {
            ++calls;
            answer = std::move(loaded);
        },
        requester);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, nullptr);
}

class InstantiateTest : public ResourceLoaderTest {
protected:
    Platform::SceneObject* Parent = nullptr;
    // Layer 2, scale 3 and the child's layer 7 all differ from the parent's layer 5 and from a
    // scale of 1, so each test can tell which values were kept and which were replaced.
    std::shared_ptr<SceneObjectTemplate> SlotTemplate
        = std::make_shared<SceneObjectTemplate>("slot", [](Platform::SceneObject& root) {
              root.AddComponent<Slot>();
              root.SetLayer(2);
              root.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
              root.GetScene().CreateObject("child", &root.GetTransform())->SetLayer(7);
          });
    // Maps a key to the copy made for it. The test owns the map, while the loader looks copies up
    // in it and stores new ones.
    ResourceLoader::SpawnedObjects<int, Slot> Spawned;

    void SetUp() override
    {
        // The base set-up comes first, as it provides the resource root and the invoker.
        ResourceLoaderTest::SetUp();
        Parent = Host.CreateObject("list");
        Parent->SetLayer(5);
    }
};

TEST_F(InstantiateTest, SameKeyReusesTheCopyAndDontCacheReplacesIt)
{
    Slot* first = ResourceLoader::Instantiate(SlotTemplate.get(), &Parent->GetTransform(), 1, &Spawned, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform()->Parent(), &Parent->GetTransform());
    // This form gives the copy's root the parent's layer, 5 instead of 2, and resets its scale
    // from 3 to 1.
    EXPECT_EQ(first->GetSceneObject()->Layer(), 5);
    EXPECT_EQ(first->GetTransform()->GetChild(0)->GetSceneObject()->Layer(), 7) << "children keep their layer";
    EXPECT_EQ(first->GetTransform()->LocalScale().X, 1.0f);

    EXPECT_EQ(ResourceLoader::Instantiate(SlotTemplate.get(), &Parent->GetTransform(), 1, &Spawned, false), first);
    // Taken while first is still alive. After the next call only this reference may be asked about
    // the old copy.
    Platform::Ref<Slot> firstRef(first);
    Slot* second = ResourceLoader::Instantiate(SlotTemplate.get(), &Parent->GetTransform(), 1, &Spawned, true);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(firstRef.IsGone());
    // The new copy took over key 1, so the map has not grown.
    EXPECT_EQ(Spawned.size(), 1u);

    // A stored copy destroyed elsewhere is not handed out again.
    second->GetSceneObject()->Destroy();
    // The map still holds the destroyed copy under key 1, so reuse has to check that the stored
    // object is alive and otherwise make a new one.
    Slot* third = ResourceLoader::Instantiate(SlotTemplate.get(), &Parent->GetTransform(), 1, &Spawned, false);
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->IsDestroyed());
}

TEST_F(InstantiateTest, ComponentRuleKeepsTheTemplatePlacementAndPathFormLoadsTheTemplate)
{
    ResourceRegistry::Register("ui/slot", SlotTemplate);
    Slot* slot = ResourceLoader::Instantiate<Slot>("ui/slot", &Parent->GetTransform(), 4, &Spawned);
    ASSERT_NE(slot, nullptr);
    // Unlike the form with the dontCache flag, this one leaves layer 2 and scale 3 as the template
    // set them.
    EXPECT_EQ(slot->GetSceneObject()->Layer(), 2);
    EXPECT_EQ(slot->GetTransform()->LocalScale().X, 3.0f);
    EXPECT_EQ(ResourceLoader::Instantiate<Slot>("ui/slot", &Parent->GetTransform(), 4, &Spawned), slot);
}

// Spelled out so that the template arguments stay out of the test macros.
template <class T, class Key>
T* Instantiate(const SceneObjectTemplate* prefab, Platform::Transform* parent, const Key& key,
    ResourceLoader::SpawnedObjects<Key, T>* spawned, bool dontCache)
{
    // Both arguments are named because a null spawned gives the compiler nothing to deduce T from.
    return ResourceLoader::Instantiate<T, Key>(prefab, parent, key, spawned, dontCache);
}

TEST_F(InstantiateTest, MissingPiecesAreLoggedAndAnswerNone)
{
    auto bare = std::make_shared<SceneObjectTemplate>("bare", [](Platform::SceneObject&) {});
    std::size_t before = Parent->GetTransform().ChildCount();
    // The template builds an object without a Slot, so the copy is made, found unusable and given
    // up.
    EXPECT_EQ(ResourceLoader::Instantiate(bare.get(), &Parent->GetTransform(), 1, &Spawned, false), nullptr);
    EXPECT_TRUE(Capture.Contains(LogLevel::Error, "has no"));
    Frame(); // the refused copy is freed at the end of the frame
    EXPECT_EQ(Parent->GetTransform().ChildCount(), before);

    EXPECT_EQ((Instantiate<Slot, int>(nullptr, &Parent->GetTransform(), 1, &Spawned, false)), nullptr);
    EXPECT_EQ((Instantiate<Slot, int>(SlotTemplate.get(), &Parent->GetTransform(), 1, nullptr, false)), nullptr);
    EXPECT_TRUE(Capture.Contains(LogLevel::Error, "Given dictionary is null"));
    EXPECT_EQ(ResourceLoader::Instantiate<Slot>("ui/none", &Parent->GetTransform(), 1, &Spawned), nullptr);
    // None of the failed calls may leave an entry, or a later call with key 1 would find it.
    EXPECT_TRUE(Spawned.empty());
}

} // namespace
} // namespace Harrowby
