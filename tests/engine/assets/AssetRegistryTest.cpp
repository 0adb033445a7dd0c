/*
 * Pins down a registry that maps a name to one shared asset and remembers its type. The calls are
 * static, yet the contents belong to the current runtime, so a test builds a TestRuntime before it
 * registers anything; the last test registers once too early on purpose. Assets go in directly or
 * through a maker that Find runs when it first needs the asset, and they come out as the same
 * shared pointer. LogCapture tells lookups that explain a failure from those that stay quiet.
 */
#include "engine/assets/AssetRegistry.h"

#include <gtest/gtest.h>

#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

// Two unrelated types, so that the right name with the wrong type can be told apart from a missing
// name.
struct Picture {
    int width = 0;
};
struct Sound {
    float seconds = 0;
};

TEST(AssetRegistry, FindsWhatWasRegisteredByNameAndType) {
    testing::TestRuntime rt;
    auto picture = std::make_shared<Picture>(Picture{64});
    AssetRegistry::Register("panel", picture);
    AssetRegistry::Register("click", std::make_shared<Sound>(Sound{0.1f}));

    // Compares pointers, not contents: the registry must hand back the very object that was put
    // in.
    EXPECT_EQ(AssetRegistry::Find<Picture>("panel"), picture);
    EXPECT_FLOAT_EQ(AssetRegistry::Find<Sound>("click")->seconds, 0.1f);
    EXPECT_TRUE(AssetRegistry::Has<Picture>("panel"));
    EXPECT_FALSE(AssetRegistry::Has<Sound>("panel"));
    // Registered as panel, then click, so the expected list is sorted by name and not by order of
    // registration.
    EXPECT_EQ(AssetRegistry::Names(), (std::vector<std::string>{"click", "panel"}));
}

TEST(AssetRegistry, MissingOrWronglyTypedNamesGiveNullAndSayWhy) {
    testing::TestRuntime rt;
    AssetRegistry::Register("panel", std::make_shared<Picture>());
    LogCapture log;

    // The name is misspelled on purpose; there is no near match, and the log line quotes the name
    // as it was asked for.
    EXPECT_EQ(AssetRegistry::Find<Picture>("pannel"), nullptr);
    EXPECT_TRUE(log.Contains("Asset 'pannel' is not registered"));
    EXPECT_EQ(AssetRegistry::Find<Sound>("panel"), nullptr);
    // The message holds the full type names, so moving Picture or Sound to another namespace
    // changes the text expected here.
    EXPECT_TRUE(
        log.Contains("'panel' is a engine::(anonymous namespace)::Picture, not a "
                     "engine::(anonymous namespace)::Sound"));

    // Cleared so that the empty check below covers the TryFind calls alone, which must stay quiet
    // for a wrong type as well as for an unknown name.
    log.Clear();
    EXPECT_EQ(AssetRegistry::TryFind<Sound>("panel"), nullptr);
    EXPECT_EQ(AssetRegistry::TryFind<Picture>("nothing"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AssetRegistry, RegisteringANameAgainReplacesItEvenWithAnotherType) {
    testing::TestRuntime rt;
    AssetRegistry::Register("logo", std::make_shared<Picture>(Picture{1}));
    AssetRegistry::Register("logo", std::make_shared<Picture>(Picture{2}));
    EXPECT_EQ(AssetRegistry::Find<Picture>("logo")->width, 2);

    // A name has a single entry whatever the type: the Sound takes the place of the Picture
    // instead of sitting beside it.
    AssetRegistry::Register("logo", std::make_shared<Sound>());
    EXPECT_EQ(AssetRegistry::TryFind<Picture>("logo"), nullptr);
    EXPECT_NE(AssetRegistry::TryFind<Sound>("logo"), nullptr);
}

TEST(AssetRegistry, RemovedAssetsAreGoneButHoldersKeepTheirCopy) {
    testing::TestRuntime rt;
    AssetRegistry::Register("panel", std::make_shared<Picture>(Picture{5}));
    // A second owner, so the Picture outlives its entry and its width can still be read after
    // Remove.
    auto held = AssetRegistry::Find<Picture>("panel");

    EXPECT_TRUE(AssetRegistry::Remove("panel"));
    // The return value says whether there was something to remove, so a second call on the same
    // name gives false.
    EXPECT_FALSE(AssetRegistry::Remove("panel"));
    EXPECT_FALSE(AssetRegistry::Contains("panel"));
    EXPECT_EQ(held->width, 5);
}

TEST(AssetRegistry, MakersRunOnFirstFindOnlyAndRetryAfterFailing) {
    testing::TestRuntime rt;
    int made = 0;
    AssetRegistry::RegisterMaker<Picture>("badge", [&] {
        ++made;
        return std::make_shared<Picture>(Picture{made});
    });
    EXPECT_EQ(made, 0);
    // A name that has just a maker already counts as an asset of the maker's type.
    EXPECT_TRUE(AssetRegistry::Has<Picture>("badge"));
    auto first = AssetRegistry::Find<Picture>("badge");
    // The first result is kept: both lookups give one pointer, and made stays at 1.
    EXPECT_EQ(AssetRegistry::Find<Picture>("badge"), first);
    EXPECT_EQ(made, 1);

    int tries = 0;
    AssetRegistry::RegisterMaker<Sound>("jingle", [&]() -> std::shared_ptr<Sound> {
        // The first run makes tries 1, and 1 < 2 gives null; the second makes it 2, which gives a
        // Sound.
        return ++tries < 2 ? nullptr : std::make_shared<Sound>();
    });
    LogCapture log;
    EXPECT_EQ(AssetRegistry::Find<Sound>("jingle"), nullptr);
    EXPECT_TRUE(log.Contains("Asset 'jingle' could not be made"));
    // A null result is not remembered, so this lookup runs the maker again and tries ends at 2.
    EXPECT_NE(AssetRegistry::Find<Sound>("jingle"), nullptr);
    EXPECT_EQ(tries, 2);
}

TEST(AssetRegistry, AMakerMayRegisterAndFindOtherAssets) {
    testing::TestRuntime rt;
    AssetRegistry::RegisterMaker<Picture>("button", [] {
        // Fifty new entries while Find is still busy with "button": a reference into the container
        // held across the maker call could be left dangling if the container moves its entries as
        // it grows.
        for (int i = 0; i < 50; ++i) {
            AssetRegistry::Register("part" + std::to_string(i), std::make_shared<Sound>());
        }
        // The width reports whether the maker could see what it had just registered: 7 if it found
        // part7, 0 if not.
        return std::make_shared<Picture>(Picture{AssetRegistry::Has<Sound>("part7") ? 7 : 0});
    });
    EXPECT_EQ(AssetRegistry::Find<Picture>("button")->width, 7);
    // Fifty parts and the button itself.
    EXPECT_EQ(AssetRegistry::Names().size(), 51u);
}

TEST(AssetRegistry, WaitersHearOfAssetsOfTheirTypeWhenRegisteredOrMade) {
    testing::TestRuntime rt;
    std::vector<std::string> heard;
    Connection pictures = AssetRegistry::OnAvailable<Picture>(
        [&](const std::string& name, const std::shared_ptr<Picture>& p) {
            heard.push_back(name + ":" + std::to_string(p->width));
            // A waiter may look things up while it is told.
            EXPECT_TRUE(AssetRegistry::Contains(name));
        });
    AssetRegistry::Register("panel", std::make_shared<Picture>(Picture{4}));
    // A Sound must not reach a waiter for Picture, so "click" is missing from the list expected
    // below.
    AssetRegistry::Register("click", std::make_shared<Sound>());
    AssetRegistry::RegisterMaker<Picture>("atlas",
                                          [] { return std::make_shared<Picture>(Picture{9}); });
    EXPECT_EQ(heard, (std::vector<std::string>{"panel:4"}));  // a maker tells when it makes

    // The first lookup runs the maker and tells the waiter; the second returns the kept asset, so
    // "atlas:9" is heard once.
    AssetRegistry::Find<Picture>("atlas");
    AssetRegistry::Find<Picture>("atlas");
    EXPECT_EQ(heard, (std::vector<std::string>{"panel:4", "atlas:9"}));

    pictures.Disconnect();
    AssetRegistry::Register("logo", std::make_shared<Picture>());
    EXPECT_EQ(heard.size(), 2u);
}

TEST(AssetRegistry, ConstAssetsAreHeldAsThemselves) {
    testing::TestRuntime rt;
    std::shared_ptr<const Picture> frozen = std::make_shared<Picture>(Picture{3});
    AssetRegistry::Register("frozen", frozen);
    // The lookup names const Picture, the type the pointer was registered under.
    EXPECT_EQ(AssetRegistry::Find<const Picture>("frozen"), frozen);
}

TEST(AssetRegistry, EachRuntimeStartsEmpty) {
    {
        testing::TestRuntime rt;
        AssetRegistry::Register("panel", std::make_shared<Picture>());
    }
    // The first runtime ended with the block above, and its entries must have gone with it.
    testing::TestRuntime next;
    EXPECT_FALSE(AssetRegistry::Contains("panel"));
    EXPECT_TRUE(AssetRegistry::Names().empty());
}

TEST(AssetRegistry, BadRegistrationsAreLoggedAndIgnored) {
    // Declared ahead of the runtime, because the first registration below has to happen while
    // there is none.
    LogCapture log;
    AssetRegistry::Register("early", std::make_shared<Picture>());
    EXPECT_TRUE(log.Contains("registered before any runtime exists"));
    EXPECT_EQ(AssetRegistry::TryFind<Picture>("early"), nullptr);

    testing::TestRuntime rt;
    AssetRegistry::Register("", std::make_shared<Picture>());
    // A null pointer that still has a type: the name is fine, but there is nothing to hold.
    AssetRegistry::Register("hollow", std::shared_ptr<Picture>());
    EXPECT_TRUE(log.Contains("without a name"));
    EXPECT_TRUE(log.Contains("Asset 'hollow' was registered empty"));
    // Also shows that "early" was dropped and not saved up for the runtime that came later.
    EXPECT_TRUE(AssetRegistry::Names().empty());
}

}  // namespace
}  // namespace engine
