#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <climits>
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

uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG whose sound header claims `width` x `height` RGBA pixels, followed by `dataBytes` of
// pixel data that is not deflate at all.
std::vector<uint8_t> ClaimingPng(uint32_t width, uint32_t height, size_t dataBytes) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto u32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
    };
    auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
        u32(static_cast<uint32_t>(body.size()));
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body.begin(), body.end());
        u32(Crc32(out.data() + start, out.size() - start));
    };
    std::vector<uint8_t> header;
    for (uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<uint8_t>(v >> shift));
    }
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", std::vector<uint8_t>(dataBytes, 0x5a));
    return out;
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

    // A sprite that went while its picture settled, drawn again once the file is damaged: the file
    // is tried once, not on every frame that draws it.
    ASSERT_TRUE(ImageCodec::SavePNG(Sheet(), file));
    sdl->ForgetDeviceTextures();
    for (int i = 0; i < 100; ++i) drawn(red);
    std::ofstream(file, std::ios::binary) << "PNG? no";
    const int before = reloads;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(drawn(blue), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(reloads - before, 1);
    EXPECT_EQ(drawn(red), kSheetRed) << "the sprites already cut still draw";
}

// Rectangles outside the picture, some ending beyond INT_MAX, must not wrap around into it: reading
// them fails, drawing them draws nothing, and the picture's real sprites still draw.
TEST_F(TextureReload, RectanglesFarOutsideThePictureReadAndDrawNothing) {
    const std::vector<PixelRect> outside = {
        {2147483008, 0, 1000, 4},
        {0, 2147483600, 8, 100},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {8, 0, -4, 4},
        {-8, 0, 4, 4},
    };
    const auto bytes = *ReadSheetFile(file);
    auto encoded = FromFile();
    auto resident = Texture::FromImage("held", Sheet());
    auto renderer = OffscreenBackend::Create({16, 16});
    ASSERT_TRUE(renderer);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = encoded;
    auto drawn = [&](const PixelRect& r) {
        sprite->textureRect = r;
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawSprite(SpriteDraw::Place(sprite.get(), {0, 0, 16, 16}));
        auto image = renderer->ReadPixels();
        renderer->EndFrame();
        return image ? image->At(8, 8) : Color32{};
    };
    std::vector<uint8_t> out(8 * 4 * 8);
    for (const PixelRect& r : outside) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.width << "x" << r.height);
        const ImageRegion region{r, out.data(), 8 * 4};
        EXPECT_FALSE(ImageCodec::DecodeRegions(bytes, 16, 8, {&region, 1}));
        EXPECT_FALSE(encoded->ReadRegions({region}));
        EXPECT_FALSE(resident->ReadRegions({region}));
        EXPECT_TRUE(Sheet().Crop(r).Empty());
        // An empty rectangle stands for the whole picture when drawn.
        if (!r.Empty()) {
            EXPECT_EQ(drawn(r), (Color32{0, 0, 0, 255}));
        }
        EXPECT_EQ(drawn(kRedRect), kSheetRed);
    }
}

// A file's header is not to be trusted with the size of the allocation it leads to.
TEST(ImageCodecBudget, RefusesSizesBeyondTheBudgetOrBeyondWhatTheFileCanHold) {
    struct Case {
        uint32_t width, height;
        size_t dataBytes;
        bool sizeKnown;
    };
    const Case cases[] = {
        {16384, 16384, 33, false},     // 78 bytes claiming 1 GiB of pixels
        {4097, 4096, 1 << 20, false},  // over the budget, however large the file
        {1, 1 << 25, 1 << 20, false},  // the budget counts pixels, not sides
        {65536, 1, 1 << 20, false},    // within the pixels, but a side too long for a texture or a sprite key
        {16384, 16, 1 << 20, true},    // the longest side
        {3000, 3000, 100, false},      // within the budget, but no deflate stream this short holds it
        {4096, 4096, 2000, true},      // the budget itself; the data is refused when decoded
        {64, 64, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.dataBytes << " bytes");
        const auto png = ClaimingPng(c.width, c.height, c.dataBytes);
        const auto size = ImageCodec::ReadSize(png);
        EXPECT_EQ(size.has_value(), c.sizeKnown);
        if (size) {
            EXPECT_EQ(*size, (std::pair<int, int>(c.width, c.height)));
        }
        EXPECT_EQ(Texture::FromEncoded("claim", png) != nullptr, c.sizeKnown);
        EXPECT_FALSE(ImageCodec::DecodesWhole(png));
        if (c.width * c.height <= 64 * 64) {
            EXPECT_FALSE(ImageCodec::Decode(png));
        }
    }
}

// Other formats the image library knows are refused, whatever their bytes: a picture is decoded
// only as PNG, never by a reader that guesses the format.
TEST_F(TextureReload, PicturesOfOtherFormatsAreRefused) {
    std::vector<uint8_t> bmp(4096);
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(surface);
        SDL_RWops* rw = SDL_RWFromMem(bmp.data(), static_cast<int>(bmp.size()));
        ASSERT_EQ(SDL_SaveBMP_RW(surface, rw, 0), 0);
        bmp.resize(static_cast<size_t>(SDL_RWtell(rw)));
        SDL_RWclose(rw);
        SDL_FreeSurface(surface);
    }
    const std::string pnm = "P6\n2 2\n255\n" + std::string(12, '\x7f');
    const std::vector<std::vector<uint8_t>> others = {bmp, std::vector<uint8_t>(pnm.begin(), pnm.end())};
    for (const auto& bytes : others) {
        SCOPED_TRACE(std::string(bytes.begin(), bytes.begin() + 2));
        EXPECT_FALSE(ImageCodec::ReadSize(bytes));
        EXPECT_FALSE(ImageCodec::Decode(bytes));
        EXPECT_FALSE(ImageCodec::DecodesWhole(bytes));
        EXPECT_EQ(Texture::FromEncoded("other", bytes), nullptr);
    }
}

// An interlaced PNG (9 x 9, a green to white gradient) is not read a row at a time: it goes through
// SDL_image's PNG reader, whole, and gives the same picture by every route.
TEST_F(TextureReload, InterlacedPicturesAreReadWhole) {
    const std::vector<uint8_t> png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x09, 0x08, 0x02, 0x00, 0x00, 0x01, 0x18, 0xf4, 0xa1,
        0xd1, 0x00, 0x00, 0x00, 0x5b, 0x49, 0x44, 0x41, 0x54, 0x18, 0xd3, 0x95, 0x8e, 0x41, 0x0d, 0x80,
        0x30, 0x10, 0x04, 0x67, 0x93, 0xfa, 0x28, 0x4e, 0x0e, 0x67, 0x57, 0x07, 0x48, 0x40, 0x4a, 0xa5,
        0x54, 0x02, 0x12, 0x8e, 0x47, 0x13, 0x4a, 0x13, 0xfa, 0x60, 0x7e, 0x9b, 0xd9, 0x4d, 0x56, 0x14,
        0x00, 0x45, 0x04, 0x00, 0x05, 0x22, 0x42, 0x5e, 0x1d, 0x00, 0xd4, 0x7d, 0x72, 0xf3, 0x51, 0x93,
        0x9d, 0xc6, 0x0b, 0xd5, 0x56, 0xa7, 0xdc, 0x47, 0x9d, 0x64, 0x79, 0x94, 0xd3, 0xbe, 0xed, 0xdf,
        0xe1, 0x79, 0x00, 0xa0, 0x7c, 0x64, 0x16, 0x4c, 0xab, 0x1f, 0x4e, 0xed, 0x6a, 0x2b, 0x77, 0x03,
        0xf4, 0xea, 0x1b, 0x23, 0x3c, 0xad, 0x23, 0x60, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44,
        0xae, 0x42, 0x60, 0x82};
    ASSERT_EQ(ImageCodec::ReadSize(png), (std::pair<int, int>(9, 9)));
    EXPECT_TRUE(ImageCodec::DecodesWhole(png));
    const auto image = ImageCodec::Decode(png);
    ASSERT_TRUE(image);
    EXPECT_GT(image->At(4, 0).g, image->At(4, 0).r) << "green at the top";
    EXPECT_GT(image->At(4, 8).r, image->At(4, 0).r) << "white at the bottom";
    Image whole(9, 9);
    ASSERT_TRUE(ImageCodec::DecodeInto(png, whole.Data(), whole.Pitch(), 9, 9));
    EXPECT_EQ(whole.At(3, 5), image->At(3, 5));
    Image corner(3, 3);
    const ImageRegion region{{6, 6, 3, 3}, corner.Data(), corner.Pitch()};
    ASSERT_TRUE(ImageCodec::DecodeRegions(png, 9, 9, {&region, 1}));
    EXPECT_EQ(corner.At(1, 1), image->At(7, 7));

    // Cut short: refused at once (SDL_image's reader, which ignores short reads, spun on such a file
    // for over a minute).
    for (size_t keep : {size_t{100}, png.size() - 8}) {
        const std::vector<uint8_t> cut(png.begin(), png.begin() + keep);
        EXPECT_FALSE(ImageCodec::DecodesWhole(cut)) << keep;
    }
    EXPECT_FALSE(ImageCodec::Decode(std::vector<uint8_t>(png.begin(), png.begin() + 100)));
}

// Damage anywhere in a file, up to its last chunk, refuses it as a whole.
TEST_F(TextureReload, AWholeCheckRefusesFilesDamagedAnywhere) {
    const auto good = *ReadSheetFile(file);
    EXPECT_TRUE(ImageCodec::DecodesWhole(good));
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    auto flipped = good;
    flipped[good.size() / 2] ^= 0xff;
    for (const auto& bad : {cut(40), cut(good.size() - 12), cut(good.size() - 1), flipped}) {
        EXPECT_FALSE(ImageCodec::DecodesWhole(bad)) << bad.size();
    }
    EXPECT_FALSE(ImageCodec::DecodesWhole(std::vector<uint8_t>(100, 'x')));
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
