/*
 * Covers the object pool and the two sources of pictures, the atlas lookup and the avatar list. A
 * pool starts with its template as sole entry: Get returns a collected object or else a new copy
 * of the template, and Collect hides an object and puts it back. Atlas sprites can be had only
 * once the asset packs are initialised. Failed requests return null and log an error, which the
 * tests count.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "shell/AtlasManager.h"
#include "shell/AvatarManager.h"
#include "shell/PoolManager.h"
#include "tests/shellui/ShellUiTestSupport.h"

using engine::GameObject;
using engine::LogSeverity;
using Framework::AtlasManager;
using Framework::PoolManager;

namespace {

using PoolTest = shelluitest::ShellUiTest;

// A container with a pool component whose template is its first child, set before creation as a
// layout would.
PoolManager* MakePool(GameObject*& pattern) {
    GameObject* container = GameObject::Create("Icons");
    // Kept inactive while it is assembled, so that the pool component starts up only on the
    // activation below, when its template is in place.
    container->SetActive(false);
    auto* pool = container->AddComponent<PoolManager>();
    pattern = GameObject::Create("Icon", container->GetTransform());
    // The first entry is the template. It stays in the list for the pool's life and is never
    // handed out.
    pool->pool.emplace_back(pattern);
    container->SetActive(true);
    return pool;
}

TEST_F(PoolTest, HandsOutNewCopiesUntilOnesAreCollectedBack) {
    GameObject* pattern = nullptr;
    PoolManager* pool = MakePool(pattern);
    EXPECT_FALSE(pattern->ActiveSelf()) << "the template is hidden when the pool is created";

    GameObject* a = pool->Get();
    GameObject* b = pool->Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a, pattern);
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf());
    // Copies become siblings of the template, so they appear in the same container.
    EXPECT_EQ(a->GetTransform()->GetParent(), pattern->GetTransform()->GetParent());
    // Objects in use are not in the list; the one entry is the template.
    EXPECT_EQ(pool->pool.size(), 1u);

    pool->Collect(a);
    pool->Collect(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool->pool.size(), 2u) << "an object collected twice is pooled once";
    // The collected object is reused before any copy is made. That empties the pool but for the
    // template, so the next request creates a new object.
    EXPECT_EQ(pool->Get(), a);
    GameObject* c = pool->Get();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);

    pool->Collect(b);
    pool->Collect(c);
    pool->ResetAll();
    for (const auto& ref : pool->pool) EXPECT_FALSE(ref->ActiveSelf());
}

TEST_F(PoolTest, CopiesDestroyedWhilePooledAreNotHandedOut) {
    GameObject* pattern = nullptr;
    PoolManager* pool = MakePool(pattern);
    GameObject* a = pool->Get();
    pool->Collect(a);
    // Destroys the object while the pool still refers to it. The next Get must notice this, drop
    // the dead entry and make a copy, which brings the size back to 1.
    engine::Object::DestroyImmediate(a);
    GameObject* fresh = pool->Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveSelf());
    EXPECT_EQ(pool->pool.size(), 1u);

    pool->Collect(nullptr);
    EXPECT_EQ(log.Count("PoolManager", LogSeverity::Warning), 1);
    // Without the template there is nothing to copy, so Get logs an error and returns null.
    engine::Object::DestroyImmediate(pattern);
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(log.Count("PoolManager: no template", LogSeverity::Error), 1);
}

class AtlasTest : public shelluitest::ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        // The manager is a singleton that keeps loaded atlases, so each test needs a new one; the
        // one left over goes before the base class resets the world.
        AtlasManager::ResetInstance();
    }
    void TearDown() override {
        AtlasManager::ResetInstance();
        ShellUiTest::TearDown();
    }
};

TEST_F(AtlasTest, LooksSpritesUpBySheetOnceThePacksAreRead) {
    AtlasManager& atlas = AtlasManager::Instance();
    atlas.Init();
    EXPECT_EQ(log.Count("AtlasManager Init", LogSeverity::Info), 1);
    const VekConfig::AtlasStructure coin{"Assets/AssetBundle/Atlas/Common.spriteatlas", "icon_coin"};

    // The same request succeeds further down, so an early failure is not remembered.
    EXPECT_EQ(atlas.LoadSpriteByAtlas(coin), nullptr) << "before the packs are read nothing loads";
    EXPECT_EQ(
        log.Count("图集不存在 atlas path: Assets/AssetBundle/Atlas/Common.spriteatlas", LogSeverity::Error),
        1);

    InitPacks();
    auto sprite = atlas.LoadSpriteByAtlas(coin);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "icon_coin");
    EXPECT_TRUE(atlas.IsLoaded(coin.AtlasPath));
    // A repeated lookup returns the very same sprite object.
    EXPECT_EQ(atlas.LoadSpriteByAtlas(coin), sprite);

    struct Case {
        VekConfig::AtlasStructure structure;
        const char* error;
    };
    // A known sheet with an unknown sprite and an unknown sheet give different errors. "Common" is
    // the name of the sheet itself, which does not count as a sprite in it.
    for (const Case& c : {Case{{coin.AtlasPath, "nothing"}, "sprite 不存在 SpriteName: nothing"},
                          Case{{coin.AtlasPath, "Common"}, "sprite 不存在 SpriteName: Common"},
                          Case{{"Assets/AssetBundle/Atlas/Nowhere.spriteatlas", "x"},
                               "Atlas path error: Assets/AssetBundle/Atlas/Nowhere.spriteatlas"}}) {
        EXPECT_EQ(atlas.LoadSpriteByAtlas(c.structure), nullptr) << c.error;
        EXPECT_EQ(log.Count(c.error, LogSeverity::Error), 1) << c.error;
    }
    EXPECT_EQ(atlas.LoadSpriteByAtlas(nullptr), nullptr);
    EXPECT_EQ(log.Count("AtlasStructure is null!!", LogSeverity::Error), 1);

    atlas.DisposeAtlas(coin.AtlasPath);
    EXPECT_FALSE(atlas.IsLoaded(coin.AtlasPath));
}

TEST_F(AtlasTest, AvatarListHoldsElevenPicturesInIndexOrder) {
    Framework::AvatarManager* avatars = Framework::AvatarManager::Instance();
    // The list is already full when the instance is first obtained, with no packs initialised.
    ASSERT_EQ(avatars->AvatarList.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        ASSERT_NE(avatars->GetAvatar(i), nullptr) << i;
        EXPECT_EQ(avatars->GetAvatar(i)->name, "avatar_" + std::to_string(i));
    }
    EXPECT_EQ(avatars->GetAvatar(11), nullptr);
    EXPECT_EQ(avatars->GetAvatar(-1), nullptr);
    // One error for index 11, just past the end, and one for -1.
    EXPECT_EQ(log.Count("AvatarManager: no avatar", LogSeverity::Error), 2);
}

}  // namespace
