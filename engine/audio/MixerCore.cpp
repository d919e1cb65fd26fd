/*
 * Mixes voices into stereo blocks on the audio thread. Render first applies the queued commands,
 * then calls RenderBlock for pieces of at most kBlockFrames, and last publishes the positions. For
 * each running voice, RenderBlock has Resample fill the scratch buffer, applies the voice's gain
 * ramp, copies the result to its analysis ring and adds it to the mix with the group gain. Pause
 * and Stop only mark a fade, which the next block carries out; End then retires a stopped voice
 * and hands its clip buffer back as an event. Generations tell successive sounds in the same slot
 * apart.
 */
#include "engine/audio/MixerCore.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Reads frames while both interpolation points have arrived; returns how many were written.
// CH is the clip's channel count; the output is always stereo.
template <int CH>
int RunFrames(const float* data, int64_t limit, double& pos, double step, float* dst, int frames) {
    // Frames that certainly stay clear of the limit need no check (one frame of margin against
    // rounding); the rest are checked one by one.
    int unchecked = 0;
    if (step > 0.0) {
        // For limit 100, position 0 and step 1, room is 98: the first 98 frames run unchecked,
        // frame 98 passes the check, and frame 99 breaks off because it has no right-hand partner.
        const double room = (static_cast<double>(limit - 1) - pos) / step - 1.0;
        unchecked = room > 0.0 ? static_cast<int>(std::min(room, static_cast<double>(frames))) : 0;
    }
    int n = 0;
    for (; n < frames; ++n) {
        const int64_t i = static_cast<int64_t>(pos);
        if (n >= unchecked && i + 1 >= limit) break;
        const float frac = static_cast<float>(pos - static_cast<double>(i));
        const float* a = data + i * CH;
        if constexpr (CH == 1) {
            const float s = a[0] + (a[1] - a[0]) * frac;
            dst[2 * n] = s;
            dst[2 * n + 1] = s;
        } else {
            dst[2 * n] = a[0] + (a[2] - a[0]) * frac;
            dst[2 * n + 1] = a[1] + (a[3] - a[1]) * frac;
        }
        pos += step;
    }
    return n;
}

}  // namespace

MixerCore::MixerCore(int sampleRate)
    : sampleRate_(sampleRate),
      commands_(1024),
      events_(static_cast<size_t>(kMaxVoices) * 2),
      masterRing_(kMasterRingFrames),
      mix_(static_cast<size_t>(kBlockFrames) * 2),
      scratch_(static_cast<size_t>(kBlockFrames) * 2) {
    for (auto& g : groupTarget_) g.store(1.0f, std::memory_order_relaxed);
    // Reached gains start equal to the targets, so the first block has no ramp unless a gain was
    // set before it.
    groupGain_.fill(1.0f);
    for (auto& p : published_) p.ring = std::make_unique<AnalysisRing>(kVoiceRingFrames);
}

MixerCore::~MixerCore() = default;

double MixerCore::Position(VoiceId id) const {
    if (id.slot >= kMaxVoices) return -1.0;
    const Published& p = published_[id.slot];
    // Pairs with the release store in Apply: a reader that sees the new generation also sees the
    // position stored before it, not one left by the previous sound.
    if (p.generation.load(std::memory_order_acquire) != id.generation) return -1.0;
    return p.position.load(std::memory_order_relaxed);
}

void MixerCore::Render(float* out, int frames) {
    MixerCommand command;
    uint64_t lastSeq = 0;
    while (commands_.TryPop(command)) {
        Apply(command);
        lastSeq = command.seq;
        command.buffer.reset();  // moved from in Play; otherwise null
    }
    // Published once the whole batch is applied, so a main-thread reader that sees this number can
    // rely on every command up to it. Zero stands for an empty queue.
    if (lastSeq) appliedSeq_.store(lastSeq, std::memory_order_release);

    for (int done = 0; done < frames;) {
        // The work buffers hold one block, so a request for 1000 frames is split into 256, 256,
        // 256 and 232.
        const int n = std::min(kBlockFrames, frames - done);
        RenderBlock(out + 2 * done, n);
        done += n;
    }
    for (uint32_t slot = 0; slot < kMaxVoices; ++slot)
        if (voices_[slot].active) published_[slot].position.store(voices_[slot].pos, std::memory_order_relaxed);
}

// Needs v.buffer to be set, since the step depends on the clip's rate. Only targets change here;
// the gains in use move to them over the next block.
void MixerCore::ApplySettings(Voice& v, const VoiceSettings& s) {
    const float volume = std::max(0.0f, s.volume);
    const float pan = std::clamp(s.pan, -1.0f, 1.0f);
    // Pan lowers the opposite side and leaves the near one alone: volume 0.8 with pan 0.5 gives
    // 0.4 left and 0.8 right.
    v.targetL = volume * (pan > 0.0f ? 1.0f - pan : 1.0f);
    v.targetR = volume * (pan < 0.0f ? 1.0f + pan : 1.0f);
    v.loop = s.loop;
    v.group = (s.group.index >= 0 && s.group.index < kMaxGroups) ? s.group.index : 0;
    const double pitch = std::clamp(static_cast<double>(s.pitch), 0.0, 16.0);
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz device advances
    // 0.91875. Pitch 0 holds the position.
    v.step = pitch * v.buffer->frequency / sampleRate_;
}

void MixerCore::Apply(MixerCommand& c) {
    if (c.slot >= kMaxVoices) return;
    Voice& v = voices_[c.slot];
    if (c.type == MixerCommand::Type::Play) {
        // A Play on a busy slot cuts the old sound without a fade, but still reports its end.
        if (v.active) End(c.slot);
        if (!c.buffer) return;
        v = Voice{};
        v.active = true;
        v.generation = c.generation;
        v.buffer = std::move(c.buffer);
        v.pos = std::max(0.0, c.frame);
        ApplySettings(v, c.settings);
        // Starting in the middle of a sound ramps in, so it does not click.
        v.gainL = v.pos > 0.0 ? 0.0f : v.targetL;
        v.gainR = v.pos > 0.0 ? 0.0f : v.targetR;
        Published& p = published_[c.slot];
        p.ring->Reset();
        p.position.store(v.pos, std::memory_order_relaxed);
        p.generation.store(c.generation, std::memory_order_release);
        return;
    }
    // Drops commands meant for a sound that has ended or been replaced in this slot.
    if (!v.active || v.generation != c.generation) return;
    switch (c.type) {
        case MixerCommand::Type::Settings: ApplySettings(v, c.settings); break;
        case MixerCommand::Type::Pause:
            if (!v.paused) v.fade = Fade::ToPause;
            break;
        case MixerCommand::Type::Resume:
            v.paused = false;
            // Takes back a pause whose fade has not run yet. A pending stop is left in place.
            // After a completed pause the gains are 0, so the voice ramps in again.
            if (v.fade == Fade::ToPause) v.fade = Fade::None;
            break;
        case MixerCommand::Type::Stop:
            // RenderBlock skips paused voices, so a fade would never run; the voice is already
            // silent and can end at once.
            if (v.paused) End(c.slot);
            else v.fade = Fade::ToStop;
            break;
        case MixerCommand::Type::Seek:
            v.pos = std::max(0.0, c.frame);
            published_[c.slot].position.store(v.pos, std::memory_order_relaxed);
            break;
        case MixerCommand::Type::Play: break;
    }
}

void MixerCore::End(uint32_t slot) {
    Voice& v = voices_[slot];
    v.active = false;
    MixerEvent e{slot, v.generation, std::move(v.buffer)};
    // The queue holds two events per slot and a slot has at most one outstanding, so this fits.
    events_.TryPush(e);
}

bool MixerCore::Resample(Voice& v, float* dst, int frames) {
    const ClipBuffer& b = *v.buffer;
    const int64_t ready = b.readyFrames.load(std::memory_order_acquire);
    const bool complete = b.complete.load(std::memory_order_acquire);
    // Looping needs the whole clip. A stream still loading waits at its edge instead, and one that
    // completed short of its length ends there.
    const bool wraps = v.loop && complete && ready == b.frames;
    const float* data = b.data.get();
    const int ch = b.channels;
    bool ended = false;
    int n = 0;
    while (n < frames) {
        const int64_t i = static_cast<int64_t>(v.pos);
        if (i >= ready) {
            if (wraps) {
                // The fraction is kept, so the loop stays in step: position 100.5 in a 100-frame
                // clip becomes 0.5.
                v.pos = std::fmod(v.pos, static_cast<double>(ready));
                continue;
            }
            ended = complete;
            break;  // ended, or waiting for a stream's next bytes
        }
        // In a looping 100-frame clip, position 99.25 blends three quarters of frame 99 with a
        // quarter of frame 0. While a stream is incomplete the real partner may still come, so the
        // voice waits.
        if (i + 1 >= ready) {
            // The last frame: its partner is the first frame (looping) or itself.
            if (!complete) break;
            const float frac = static_cast<float>(v.pos - static_cast<double>(i));
            const float* a = data + i * ch;
            const float* z = wraps ? data : a;
            const float l = a[0] + (z[0] - a[0]) * frac;
            const float r = ch == 2 ? a[1] + (z[1] - a[1]) * frac : l;
            dst[2 * n] = l;
            dst[2 * n + 1] = r;
            v.pos += v.step;
            ++n;
            continue;
        }
        // Here a right-hand partner exists, so at least one frame is written and the loop always
        // advances. It returns at the last ready frame, which the cases above handle.
        n += ch == 1 ? RunFrames<1>(data, ready, v.pos, v.step, dst + 2 * n, frames - n)
                     : RunFrames<2>(data, ready, v.pos, v.step, dst + 2 * n, frames - n);
    }
    // Wrap now rather than at the next block, so the published position stays inside the clip.
    if (wraps && v.pos >= static_cast<double>(ready)) v.pos = std::fmod(v.pos, static_cast<double>(ready));
    // Silence fills what a finished or waiting voice could not supply.
    std::fill(dst + 2 * n, dst + 2 * frames, 0.0f);
    return ended;
}

void MixerCore::RenderBlock(float* out, int frames) {
    std::array<float, kMaxGroups> groupStart;
    std::array<float, kMaxGroups> groupStep;
    const float inv = 1.0f / static_cast<float>(frames);
    for (int g = 0; g < kMaxGroups; ++g) {
        const float target = groupTarget_[g].load(std::memory_order_relaxed);
        groupStart[g] = groupGain_[g];
        // Ramps reach the target at the start of the next block: from 0 to 1 over 256 frames, the
        // last frame gets 255/256 and the next block begins at 1.
        groupStep[g] = (target - groupGain_[g]) * inv;
        groupGain_[g] = target;
    }
    float* mix = mix_.data();
    float* s = scratch_.data();
    std::fill(mix, mix + 2 * frames, 0.0f);

    for (uint32_t slot = 0; slot < kMaxVoices; ++slot) {
        Voice& v = voices_[slot];
        if (!v.active || v.paused) continue;
        const bool ended = Resample(v, s, frames);
        // A fading voice ramps to zero but keeps its targets, so a resume can return to them.
        const bool silent = v.fade != Fade::None;
        const float tL = silent ? 0.0f : v.targetL;
        const float tR = silent ? 0.0f : v.targetR;
        const float gL = v.gainL, gR = v.gainR;
        const float dL = (tL - gL) * inv, dR = (tR - gR) * inv;
        const float a = groupStart[v.group];
        const float da = groupStep[v.group];
        // Ramps computed from the frame index (no running sums), so the loop vectorises.
        for (int k = 0; k < frames; ++k) {
            const float t = static_cast<float>(k);
            const float l = s[2 * k] * (gL + dL * t);
            const float r = s[2 * k + 1] * (gR + dR * t);
            const float g = a + da * t;
            s[2 * k] = l;
            s[2 * k + 1] = r;
            mix[2 * k] += l * g;
            mix[2 * k + 1] += r * g;
        }
        v.gainL = tL;
        v.gainR = tR;
        // Written before the block's end is handled, so the fade-out is in the ring too.
        published_[slot].ring->Write(s, frames);
        // Checked before the pause, so a clip that runs out during its pause fade ends instead of
        // staying paused.
        if (ended || v.fade == Fade::ToStop) {
            End(slot);
        } else if (v.fade == Fade::ToPause) {
            v.fade = Fade::None;
            v.paused = true;
        }
    }
    // Voices are summed without a limit, so the total is held to the device's range here; the
    // master ring records the clamped signal.
    for (int k = 0; k < 2 * frames; ++k) out[k] = std::clamp(mix[k], -1.0f, 1.0f);
    masterRing_.Write(out, frames);
}

}  // namespace engine
