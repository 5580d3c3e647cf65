#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>

#include "engine/Debug.h"
#include "engine/backend/ImageCodec.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/WindowBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr Color32 kSheetRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

std::optional<std::vector<uint8_t>> ReadSheetFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 16 x 8 sheet: the left half red, the right half green above blue.
Image Sheet() {
    Image image(16, 8, kSheetRed);
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x) image.Set(x, y, y < 4 ? kGreen : kBlue);
    }
    return image;
}

const PixelRect kRedRect{0, 0, 8, 8};
const PixelRect kGreenRect{8, 0, 8, 4};
const PixelRect kBlueRect{8, 4, 8, 4};

class TextureReload : public ::testing::Test {
protected:
    void SetUp() override {
        file = fs::temp_directory_path() / ("quadrace_reload_" + std::to_string(::getpid()) + ".png");
        ASSERT_TRUE(ImageCodec::SavePNG(Sheet(), file));
    }
    void TearDown() override {
        fs::remove(file);
    }

    // The sheet as the asset system makes it: read again from its file once uploaded.
    std::shared_ptr<Texture> FromFile() {
        auto texture = Texture::FromEncoded("sheet", *ReadSheetFile(file), [this] {
            ++reloads;
            return ReadSheetFile(file);
        });
        if (texture) texture->SetRegions({kRedRect, kGreenRect, kBlueRect});
        return texture;
    }

    fs::path file;
    int reloads = 0;
    testsupport::LogCapture log{testsupport::LogCapture::Quiet::Yes};
};

}  // namespace

TEST_F(TextureReload, DropsItsEncodedCopyAndReadsItsFileAgain) {
    auto texture = FromFile();
    ASSERT_TRUE(texture);
    EXPECT_GT(texture->HeldBytes(), 0u);
    texture->PixelsUploaded();
    EXPECT_EQ(texture->HeldBytes(), 0u);

    auto pixels = texture->ReadPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(*pixels, Sheet());
    EXPECT_EQ(reloads, 1);

    // Only some rectangles, each into its own rows of a wider pitch.
    std::vector<std::vector<uint8_t>> out(2, std::vector<uint8_t>(12 * 4 * 8, 0));
    ASSERT_TRUE(texture->ReadRegions({{kBlueRect, out[0].data(), 12 * 4}, {kRedRect, out[1].data(), 12 * 4}}));
    for (int i = 0; i < 2; ++i) {
        const PixelRect& r = i == 0 ? kBlueRect : kRedRect;
        const Image expected = Sheet().Crop(r);
        for (int y = 0; y < r.height; ++y) {
            EXPECT_EQ(0, std::memcmp(out[i].data() + y * 12 * 4, expected.Data() + y * expected.Pitch(),
                                     static_cast<size_t>(expected.Pitch())))
                << "region " << i << " row " << y;
        }
    }
    EXPECT_FALSE(texture->ReadRegions({{{10, 0, 8, 4}, out[0].data(), 12 * 4}}));

    // Bytes given without a way to read them again stay.
    auto held = Texture::FromEncoded("held", *ReadSheetFile(file));
    const size_t bytes = held->HeldBytes();
    held->PixelsUploaded();
    EXPECT_EQ(held->HeldBytes(), bytes);
    EXPECT_EQ(held->ReadPixels(), Sheet());
}

TEST_F(TextureReload, AFileDamagedAfterUploadIsLoggedAndReadsNothing) {
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const std::vector<Case> cases = {
        {"gone", [&] { fs::remove(file); }},
        {"truncated",
         [&] {
             auto bytes = *ReadSheetFile(file);
             std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 40);
         }},
        {"another size", [&] { ImageCodec::SavePNG(Image(8, 8, kSheetRed), file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ImageCodec::SavePNG(Sheet(), file));
        log.Clear();
        auto texture = FromFile();
        texture->PixelsUploaded();
        c.damage();
        EXPECT_FALSE(texture->ReadPixels());
        std::vector<uint8_t> out(8 * 4 * 8);
        EXPECT_FALSE(texture->ReadRegions({{kRedRect, out.data(), 8 * 4}}));
        EXPECT_TRUE(log.Warned("sheet"));
    }
}

TEST_F(TextureReload, RendererDrawsSpritesAgainAfterItForgotThem) {
    auto renderer = OffscreenBackend::Create({16, 16});
    ASSERT_TRUE(renderer);
    auto* sdl = dynamic_cast<SdlRenderer*>(renderer.get());
    ASSERT_TRUE(sdl);
    auto texture = FromFile();
    auto sprite = [&](const PixelRect& r) {
        auto s = std::make_shared<Sprite>();
        s->texture = texture;
        s->textureRect = r;
        return s;
    };
    auto red = sprite(kRedRect), green = sprite(kGreenRect), blue = sprite(kBlueRect);
    // The colour in the middle of the canvas after a frame drawing `s` over all of it.
    auto drawn = [&](const std::shared_ptr<Sprite>& s) {
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawSprite(SpriteDraw::Place(s.get(), {0, 0, 16, 16}));
        auto image = renderer->ReadPixels();
        renderer->EndFrame();
        return image ? image->At(8, 8) : Color32{};
    };

    EXPECT_EQ(drawn(red), kSheetRed);
    EXPECT_EQ(drawn(green), kGreen);
    EXPECT_EQ(texture->HeldBytes(), 0u);
    // Many frames later, a sprite not drawn so far still comes from the file.
    for (int i = 0; i < 100; ++i) drawn(red);
    EXPECT_EQ(drawn(blue), kBlue);

    // The device lost its textures: everything comes back from the file.
    sdl->ForgetDeviceTextures();
    EXPECT_EQ(sdl->DeviceTextureBytes(), 0u);
    EXPECT_EQ(drawn(green), kGreen);
    EXPECT_EQ(drawn(red), kSheetRed);

    // Again, now with the file damaged: said so, nothing drawn, and the next frames go on.
    sdl->ForgetDeviceTextures();
    std::ofstream(file, std::ios::binary) << "PNG? no";
    EXPECT_EQ(drawn(red), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(drawn(blue), (Color32{0, 0, 0, 255}));
    EXPECT_TRUE(log.Warned("sheet"));
}

TEST_F(TextureReload, AWindowWhoseDeviceWasResetDrawsItsPicturesAgain) {
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.canvasWidth = 64;
    options.resizable = false;
    options.vsync = false;
    auto window = WindowBackend::Create(options);
    if (!window) GTEST_SKIP() << "no video driver";
    auto texture = FromFile();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->textureRect = kBlueRect;
    auto drawn = [&] {
        window->PollEvents();
        IRenderer& r = window->Renderer();
        r.BeginFrame({0, 0, 0, 1});
        r.DrawSprite(SpriteDraw::Place(sprite.get(), {0, 0, 64, 64}));
        auto image = r.ReadPixels();
        r.EndFrame();
        return image ? image->At(image->Width() / 2, image->Height() / 2) : Color32{};
    };
    EXPECT_EQ(drawn(), kBlue);
    EXPECT_GT(static_cast<SdlRenderer&>(window->Renderer()).DeviceTextureBytes(), 0u);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    window->PollEvents();
    EXPECT_EQ(static_cast<SdlRenderer&>(window->Renderer()).DeviceTextureBytes(), 0u);
    EXPECT_EQ(drawn(), kBlue);
}
