#include "audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace zv {

namespace {

ALCdevice* dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* ctx(void* c) { return static_cast<ALCcontext*>(c); }

// On a machine without a sound card, libasound and OpenAL Soft each print several lines of their
// own while the default output is probed. The game says it once, in its own log; standard error
// is quiet for the length of the probe only.
ALCdevice* open_quietly(const char* name) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
    ALCdevice* device = alcOpenDevice(name);
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    return device;
}

}  // namespace

OpenAlDevice::~OpenAlDevice() { close(); }

void OpenAlDevice::close() {
    if (context_) {
        if (alcGetCurrentContext() == ctx(context_)) alcMakeContextCurrent(nullptr);
        alcDestroyContext(ctx(context_));
    }
    if (device_) alcCloseDevice(dev(device_));
    context_ = nullptr;
    device_ = nullptr;
    render_fn_ = nullptr;
    loopback_ = false;
    sample_rate_ = 0;
}

std::string OpenAlDevice::open_output(const std::string& name) {
    close();
    device_ = open_quietly(name.empty() ? nullptr : name.c_str());
    if (!device_)
        return name.empty() ? "no sound output device"
                            : "no sound output device named '" + name + "'";
    std::string err = finish_open("the sound device");
    if (err.empty()) {
        ALCint rate = 0;
        alcGetIntegerv(dev(device_), ALC_FREQUENCY, 1, &rate);
        sample_rate_ = rate;
    }
    return err;
}

std::string OpenAlDevice::open_loopback(int sample_rate) {
    close();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return "OpenAL has no loopback device";
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render_fn_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (!open || !render_fn_) return "OpenAL has no loopback device";
    device_ = open(nullptr);
    if (!device_) return "the loopback sound device cannot be opened";
    loopback_ = true;
    sample_rate_ = sample_rate;
    return finish_open("the loopback sound device");
}

std::string OpenAlDevice::finish_open(const std::string& what) {
    std::vector<ALCint> attributes;
    if (loopback_) {
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sample_rate_};
    }
    attributes.push_back(0);
    context_ = alcCreateContext(dev(device_), attributes.data());
    if (!context_) {
        std::string err = what + " refused a context";
        close();
        return err;
    }
    alcMakeContextCurrent(ctx(context_));
    // The engine's sources give distances in metres and fall off inversely: full gain inside
    // min_distance, min_distance / d beyond it, no further fall past max_distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return "";
}

std::string OpenAlDevice::name() const {
    if (!device_) return "";
    // The full name ("No Output", "Wave File Writer", a card's name) where OpenAL enumerates them;
    // the plain specifier may only say "OpenAL Soft".
    const ALCchar* n = nullptr;
    if (alcIsExtensionPresent(dev(device_), "ALC_ENUMERATE_ALL_EXT"))
        n = alcGetString(dev(device_), ALC_ALL_DEVICES_SPECIFIER);
    if (!n || !*n) n = alcGetString(dev(device_), ALC_DEVICE_SPECIFIER);
    return n ? n : "";
}

void OpenAlDevice::make_current() const {
    if (context_ && alcGetCurrentContext() != ctx(context_)) alcMakeContextCurrent(ctx(context_));
}

void OpenAlDevice::render(int frames, std::vector<float>& out) {
    out.assign(static_cast<std::size_t>(frames > 0 ? frames : 0) * 2, 0.0f);
    if (!loopback_ || !render_fn_ || frames <= 0) return;
    make_current();
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_fn_)(dev(device_), out.data(), frames);
}

}  // namespace zv
