/*
 * Tests the wrappers that hold a shared data model: what they keep, how a refresh replaces it and
 * notifies the subclass, how copies are made and how a container turns into text. The recording
 * subclasses override the refresh hook, and the fixture supplies the running game master, its JSON
 * serializer and the log capture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DataTestSupport.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/data/ChatModel.hpp"
#include "engine/data/DataContainer.hpp"
#include "engine/data/DataObject.hpp"

namespace {

using Harrowby::ChatMessageModel;
using Harrowby::ChatModel;
using Platform::LogLevel;

// Remembers every refresh and the model it saw at that moment.
class RecordingObject : public Harrowby::Networking::DataObject<ChatModel> {
public:
    using DataObject::DataObject;
    std::vector<std::shared_ptr<ChatModel>> SeenOnRefresh;

protected:
    // Reading Data() inside the hook proves the order: had the notification come before the
    // replacement, the old model would be recorded.
    void OnDataRefreshed() override { SeenOnRefresh.push_back(Data()); }
};

class RecordingContainer : public Harrowby::Networking::DataContainer<ChatModel> {
public:
    int Refreshes = 0;

protected:
    void OnDataRefreshed() override { ++Refreshes; }
};

// The chat carries one message so that a copy has nested content in which sharing would show.
std::shared_ptr<ChatModel> MakeChat(const std::string& id)
{
    auto chat = std::make_shared<ChatModel>();
    chat->ChatId = id;
    chat->LastMessage = 2;
    ChatMessageModel message;
    message.Number = 2;
    message.Name = "Ann";
    message.Message = "hello";
    chat->Messages.push_back(message);
    return chat;
}

class DataObjectTest : public DataTest::EngineWithStore { };

TEST_F(DataObjectTest, HoldsTheVeryModelItWasGiven)
{
    auto model = MakeChat("a");
    RecordingObject object(model);
    // Compares pointers, not contents: the object shares the caller's model, so outside edits show
    // through it.
    EXPECT_EQ(object.Data(), model);
    model->ChatId = "changed outside";
    EXPECT_EQ(object.Data()->ChatId, "changed outside");
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(DataObjectTest, MissingModelIsKeptAndLoggedUnlessToldNot)
{
    for (bool dontWarn : {false, true}) {
        // The capture is shared by both rounds, so the warning of the first would otherwise be
        // counted in the second.
        _log.Clear();
        RecordingObject object(nullptr, dontWarn);
        EXPECT_EQ(object.Data(), nullptr);
        EXPECT_EQ(_log.CountContaining("Can't create data object with null model"), dontWarn ? 0 : 1);
    }
}

TEST_F(DataObjectTest, RefreshReplacesTheModelThenNotifies)
{
    RecordingObject object(MakeChat("old"));
    auto newer = MakeChat("new");
    object.Refresh(newer);
    EXPECT_EQ(object.Data(), newer);
    object.Refresh(nullptr);
    EXPECT_EQ(object.Data(), nullptr);
    // Exactly two entries: construction does not notify, and a refresh with null does.
    EXPECT_EQ(object.SeenOnRefresh, (std::vector<std::shared_ptr<ChatModel>>{newer, nullptr}));
}

TEST_F(DataObjectTest, CopyDataIsADeepCopy)
{
    RecordingObject object(MakeChat("orig"));
    auto copy = object.CopyData();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, object.Data());
    EXPECT_EQ(copy->ChatId, "orig");
    ASSERT_EQ(copy->Messages.size(), 1u);
    EXPECT_EQ(copy->Messages[0].Message, "hello");

    // Edits a nested message as well as a top-level field, because a shallow copy could pass on
    // the top-level field alone.
    copy->Messages[0].Message = "edited";
    copy->ChatId = "copy";
    EXPECT_EQ(object.Data()->Messages[0].Message, "hello");
    EXPECT_EQ(object.Data()->ChatId, "orig");

    // Without a model there is nothing to copy, and the result is null.
    EXPECT_EQ(RecordingObject(nullptr, true).CopyData(), nullptr);
    auto direct = RecordingObject::CopyDataInternal(object.Data());
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->ChatId, "orig");
}

TEST_F(DataObjectTest, GetListBuildsOneObjectPerModelInOrder)
{
    std::vector<std::shared_ptr<ChatModel>> models{MakeChat("1"), MakeChat("2"), MakeChat("3")};
    auto objects = RecordingObject::GetList<RecordingObject>(
        models, [](const std::shared_ptr<ChatModel>& model) { return std::make_shared<RecordingObject>(model); });
    ASSERT_EQ(objects.size(), 3u);
    for (std::size_t i = 0; i < models.size(); ++i)
        EXPECT_EQ(objects[i]->Data(), models[i]);

    // A null list pointer yields an empty result, and the factory is not called even once.
    const std::vector<std::shared_ptr<ChatModel>>* missing = nullptr;
    int created = 0;
    auto none = RecordingObject::GetList<RecordingObject>(missing, [&](const std::shared_ptr<ChatModel>& model) {
        ++created;
        return std::make_shared<RecordingObject>(model);
    });
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(created, 0);
}

TEST_F(DataObjectTest, ContainerTextIsNullDataWhileEmptyElseTheJson)
{
    RecordingContainer container;
    EXPECT_EQ(container.Data(), nullptr);
    EXPECT_EQ(container.ToString(), "null data");

    auto chat = MakeChat("c");
    container.Refresh(chat);
    EXPECT_EQ(container.ToString(), Harrowby::GameMaster::Serializer()->Serialize(*chat, false));
    // Equality alone would also hold if both texts were empty; this pins down real content.
    EXPECT_NE(container.ToString().find("\"ChatId\":\"c\""), std::string::npos);

    container.Refresh(nullptr);
    EXPECT_EQ(container.ToString(), "null data");
    // Clearing the model counts as a refresh too.
    EXPECT_EQ(container.Refreshes, 2);
}

TEST_F(DataObjectTest, ContainerWithoutASerializerLogsInsteadOfThrowing)
{
    RecordingContainer container;
    container.Refresh(MakeChat("c"));
    // The container is filled before the shutdown, so the empty text below comes from the lack of
    // a serializer and not from a lack of data, which would read "null data". TearDown shuts the
    // game master down a second time.
    Harrowby::GameMaster::Shutdown();
    // Drops what the shutdown may have logged, so the error counted below comes from ToString().
    _log.Clear();
    EXPECT_EQ(container.ToString(), "");
    EXPECT_GE(_log.Count(LogLevel::Error), 1);
}

} // namespace
