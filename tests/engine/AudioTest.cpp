#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OggInfo.h"
#include "engine/audio/WavInfo.h"
#include "engine/backend/SdlAudioDevice.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::vector<uint8_t> Wav(float seconds, int rate = 22050) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> out;
    // WAV numbers are stored low byte first; shifting writes them that way on any host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the first 8 bytes, so it is 44 - 8 = 36 plus two bytes for each
    // frame. Half a second at 22050 has 11025 frames and gives 22086.
    u32(36 + frames * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    // The format fields have a fixed order: PCM, one channel, frames per second, bytes per second,
    // bytes per frame, bits per sample. The tests below overwrite them by offset, so the layout
    // must not move.
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(1000 * std::sin(i * 0.1))));
    return out;
}

// One Ogg page: header, segment table and body; `granule` all ones marks a page with no position.
void AppendOggPage(std::vector<uint8_t>& out, uint64_t granule, const std::vector<uint8_t>& body) {
    out.insert(out.end(), {'O', 'g', 'g', 'S', 0, 0});
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(granule >> (8 * i)));
    out.insert(out.end(), 12, 0);  // serial, sequence, checksum
    std::vector<uint8_t> lacing(body.size() / 255, 255);
    lacing.push_back(static_cast<uint8_t>(body.size() % 255));
    out.push_back(static_cast<uint8_t>(lacing.size()));
    out.insert(out.end(), lacing.begin(), lacing.end());
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<uint8_t> VorbisId(uint8_t channels, uint32_t rate) {
    std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, channels};
    for (int i = 0; i < 4; ++i) id.push_back(static_cast<uint8_t>(rate >> (8 * i)));
    id.resize(30, 0);
    return id;
}

// An Ogg Vorbis stream's pages (no real sound in them: the reader reads only the pages).
std::vector<uint8_t> Ogg(uint8_t channels, uint32_t rate, std::vector<uint64_t> granules) {
    std::vector<uint8_t> out;
    AppendOggPage(out, 0, VorbisId(channels, rate));
    AppendOggPage(out, ~uint64_t{0}, std::vector<uint8_t>(300, 3));
    for (uint64_t g : granules) AppendOggPage(out, g, std::vector<uint8_t>(40, 5));
    return out;
}

}  // namespace

TEST(AudioWavInfo, ReadsPcmHeadersAndRefusesOthers) {
    const auto wav = Wav(0.5f);
    auto info = WavInfo::Parse(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_NEAR(info->Length(), 0.5f, 1e-3);

    // 30 bytes end in the middle of the format chunk, whose content runs from byte 20 to 36.
    std::vector<uint8_t> truncated(wav.begin(), wav.begin() + 30);
    std::vector<uint8_t> notWav(100, 'x');
    std::vector<uint8_t> huge = wav;
    // The low two bytes of the chunk size become 0xffff, or 65535, in a file of 44 + 22050 = 22094
    // bytes.
    huge[16] = 0xff;  // fmt chunk claims more bytes than the file has
    huge[17] = 0xff;
    for (const auto* bad : {&truncated, &notWav, &huge}) EXPECT_FALSE(WavInfo::Parse(*bad)) << bad->size();
}

// Header fields are 16 and 32 bits wide: values no recording has are refused with the reason,
// and no product of them overflows.
TEST(AudioWavInfo, RefusesFormatsThatMakeNoSense) {
    struct Case {
        size_t at;  // offset in the file
        std::vector<uint8_t> value;
        const char* reason;
    };
    const Case cases[] = {
        {22, {0xff, 0xff}, "channel count 65535"},
        {22, {0, 0}, "channel count 0"},
        {22, {9, 0}, "channel count 9"},
        {34, {0xff, 0xff}, "sample size of 65535 bits"},
        {34, {12, 0}, "sample size of 12 bits"},
        {34, {0, 0}, "sample size of 0 bits"},
        {24, {0xff, 0xff, 0xff, 0xff}, "sample rate 4294967295"},
        {24, {0, 0, 0, 0}, "sample rate 0"},
        // A tiny file at 1 Hz would grow 44100 times when converted for the mixer.
        {24, {1, 0, 0, 0}, "sample rate 1"},
        {24, {0x3f, 0x1f, 0, 0}, "sample rate 7999"},
    };
    testsupport::LogCapture log{testsupport::LogCapture::Quiet::Yes};
    auto device = NullAudioDevice::Create();
    for (const Case& c : cases) {
        auto wav = Wav(0.1f);
        std::copy(c.value.begin(), c.value.end(), wav.begin() + static_cast<std::ptrdiff_t>(c.at));
        std::string error;
        EXPECT_FALSE(WavInfo::Parse(wav, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(device->LoadClip("odd", wav)) << c.reason;
        EXPECT_TRUE(log.Warned(c.reason)) << c.reason;
    }
    // Set by hand, the widest fields still give a length.
    const WavInfo wide{1, 65535, 65535, 0xffffffffu};
    EXPECT_GT(wide.Length(), 0.0f);
}

TEST(AudioNullDevice, RecordsWhatPlayedAndEndsSoundsWithTime) {
    testsupport::LogCapture log{testsupport::LogCapture::Quiet::Yes};
    auto device = NullAudioDevice::Create();
    auto click = device->LoadClip("btn_click", Wav(0.1f));
    auto music = device->LoadClip("bgm", Wav(2.0f));
    ASSERT_TRUE(click && music);
    EXPECT_FALSE(device->LoadClip("broken", std::vector<uint8_t>(10, 0)));
    EXPECT_TRUE(log.Contains("broken", LogSeverity::Error));

    AudioSource musicSource, effects;
    musicSource.clip = music;
    musicSource.loop = true;
    musicSource.Play();
    effects.PlayOneShot(click);
    effects.PlayOneShot(click, 0.5f);

    // Played is the history in starting order and keeps sounds that have ended; PlayingClips lists
    // what still sounds.
    ASSERT_EQ(device->Played().size(), 3u);
    EXPECT_EQ(device->Played()[0].clip, "bgm");
    EXPECT_TRUE(device->Played()[0].loop);
    EXPECT_FLOAT_EQ(device->Played()[2].volume, 0.5f);
    EXPECT_EQ(device->PlayingClips().size(), 3u);

    // One-shots end after their length; the looping music goes on until stopped.
    device->Advance(0.2f);
    // 0.2 seconds is past the 0.1 of both clicks, so just the music is left.
    EXPECT_EQ(device->PlayingClips(), std::vector<std::string>{"bgm"});
    EXPECT_TRUE(musicSource.IsPlaying());
    musicSource.Stop();
    EXPECT_FALSE(musicSource.IsPlaying());
    EXPECT_TRUE(device->PlayingClips().empty());
}

TEST(AudioSource, MuteSilencesPlayingAndLaterSoundsWithoutStoppingThem) {
    auto device = NullAudioDevice::Create();
    auto tune = device->LoadClip("bgm", Wav(1.0f));
    auto tick = device->LoadClip("time", Wav(1.0f));
    AudioSource source;
    source.clip = tune;
    source.loop = true;
    source.Play();
    source.PlayOneShot(tick);
    // Voices are picked by starting order: the main sound first, then the one-shot.
    const auto tuneVoice = device->Played()[0].voice, tickVoice = device->Played()[1].voice;

    source.SetMute(true);
    EXPECT_EQ(device->VolumeOf(tuneVoice), 0.0f);
    EXPECT_EQ(device->VolumeOf(tickVoice), 0.0f);
    // A sound started while muted is still started, at volume 0, so it takes its normal course.
    source.PlayOneShot(tick);
    EXPECT_FLOAT_EQ(device->Played().back().volume, 0.0f);
    EXPECT_TRUE(source.IsPlaying());

    source.SetMute(false);
    EXPECT_EQ(device->VolumeOf(tuneVoice), 1.0f);
    // Play again restarts the main sound on a new voice and stops the old one.
    source.Play();
    // A second Play must not leave two copies of the main sound running.
    EXPECT_FALSE(device->IsPlaying(tuneVoice));
    EXPECT_TRUE(source.IsPlaying());
    // Going away stops everything the source started.
    {
        AudioSource shortLived;
        shortLived.PlayOneShot(tick);
    }
    // The last entry is the sound of shortLived, whose destructor has just run.
    EXPECT_FALSE(device->IsPlaying(device->Played().back().voice));
}

TEST(AudioOggInfo, ReadsRateChannelsAndLengthFromThePages) {
    auto info = OggInfo::Parse(Ogg(1, 22050, {4096, 22050 * 3 + 7}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->frames, 22050u * 3 + 7);
    EXPECT_NEAR(info->Length(), 3.0f, 0.001f);

    // A last page cut short: the length is the last whole page's.
    auto cut = Ogg(2, 44100, {44100, 88200});
    cut.resize(cut.size() - 10);
    info = OggInfo::Parse(cut);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, 44100u);
    EXPECT_EQ(info->channels, 2);

    // The headless device takes Ogg files too, at their length.
    auto clip = NullAudioDevice::Create()->LoadClip("music", Ogg(1, 22050, {11025}));
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
}

TEST(AudioOggInfo, RefusesStreamsItCannotMean) {
    auto notVorbis = Ogg(1, 22050, {100});
    notVorbis[28 + 1] = 'x';  // the first page's body begins after a one-entry segment table
    auto headersOnly = Ogg(1, 22050, {});
    auto firstCut = Ogg(1, 22050, {100});
    firstCut.resize(40);
    const struct {
        const char* reason;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not Ogg", Wav(0.1f)},
        {"first page cut short", firstCut},
        {"not Vorbis", notVorbis},
        {"no channels", Ogg(0, 22050, {100})},
        {"too many channels", Ogg(9, 22050, {100})},
        {"no sample rate", Ogg(1, 0, {100})},
        {"absurd sample rate", Ogg(1, 5'000'000, {100})},
        {"no audio pages", headersOnly},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(OggInfo::Parse(c.bytes, &error)) << c.reason;
        EXPECT_FALSE(error.empty()) << c.reason;
    }
    testsupport::LogCapture log{testsupport::LogCapture::Quiet::Yes};
    EXPECT_FALSE(NullAudioDevice::Create()->LoadClip("damaged", notVorbis));
    EXPECT_TRUE(log.Contains("not a readable Ogg Vorbis file", LogSeverity::Error));
}

TEST(AudioSdlDevice, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen) {
    testsupport::LogCapture log{testsupport::LogCapture::Quiet::Yes};
    auto device = SdlAudioDevice::Open("no-such-audio-driver");
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->FellBack());
    EXPECT_EQ(device->DriverName(), "dummy");
    EXPECT_TRUE(log.Contains("retrying with the dummy audio driver", LogSeverity::Warning));

    // Sounds of another rate than the mixer's are converted whole, not cut or stretched.
    for (int rate : {22050, 44100, 8000}) {
        auto converted = device->LoadClip("tone", Wav(0.7f, rate));
        ASSERT_TRUE(converted) << rate;
        EXPECT_NEAR(converted->Length(), 0.7f, 0.01f) << rate;
    }
    auto clip = device->LoadClip("tone", Wav(0.5f));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    AudioSource source;
    source.clip = clip;
    source.loop = true;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    EXPECT_FALSE(device->LoadClip("damaged", std::vector<uint8_t>(64, 7)));
    EXPECT_TRUE(log.Contains("damaged", LogSeverity::Error));
    // Too short for any format: SDL_mixer gave up on it without closing its stream (a leak that
    // the sanitizer build reports).
    EXPECT_FALSE(device->LoadClip("short", std::vector<uint8_t>{'\n', 0xe8, '!', '!'}));
    // A data chunk that claims 4 GiB: SDL's WAV reader would allocate all of it.
    auto lying = Wav(0.1f);
    for (int i = 40; i < 44; ++i) lying[i] = 0xff;
    auto info = WavInfo::Parse(lying);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->cutShort);
    EXPECT_EQ(info->dataBytes, lying.size() - 44);
    EXPECT_FALSE(WavInfo::Parse(Wav(0.1f))->cutShort);
    EXPECT_FALSE(device->LoadClip("lying", lying));
    EXPECT_TRUE(log.Contains("Sound lying cannot be read: its sound data is cut short", LogSeverity::Error));
    // A WAV without its RIFF header, whose data chunk claims 3 GiB: SDL_mixer's own detection took
    // it to SDL's WAV reader, which allocated what the chunk claims.
    const std::vector<uint8_t> headless = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x22,
                                           0x56, 0, 0, 0x44, 0xac, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 0x90,
                                           1, 0, 0xb9, 1, 2, 3, 4};
    EXPECT_FALSE(device->LoadClip("headless", headless));
    EXPECT_TRUE(log.Contains("Sound headless cannot be read: it is neither a WAV file nor an Ogg stream",
                             LogSeverity::Error));
    // A clip of another device is refused.
    auto other = NullAudioDevice::Create()->LoadClip("foreign", Wav(0.1f));
    EXPECT_EQ(device->Play(*other, false, 1), 0u);
}

TEST(AudioSdlDevice, OpensTheRequestedDriverWithoutFallingBack) {
    testsupport::LogCapture log{testsupport::LogCapture::Quiet::Yes};
    auto device = SdlAudioDevice::Open("dummy");
    ASSERT_TRUE(device);
    // The same dummy driver is in use as after a fallback, but it was asked for, so neither the
    // flag nor the retry warning may appear.
    EXPECT_FALSE(device->FellBack());
    EXPECT_FALSE(log.Contains("retrying", LogSeverity::Warning));
}
