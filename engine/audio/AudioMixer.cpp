/*
 * Turns group levels, parameters and snapshots into one linear gain per group, and turns voice
 * calls into numbered commands for the core that renders on the audio thread. Level changes end in
 * PublishGains. Voice calls check their handle through Live, then pass through Send and a backlog
 * that keeps their order; a voice whose clip is not ready is held here and the core has heard
 * nothing of it. Update has to run regularly: it moves transitions on, starts waiting voices,
 * retries the backlog and takes in the events that free slots.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

const std::string kEmpty;
// Each mixer takes the next number, so a VoiceId made by an earlier mixer fails the serial check
// in Live.
uint32_t gNextSerial = 1;

// Roots a path at "Master" and drops trailing slashes: "SFX/" becomes "Master/SFX", and both ""
// and "/" become "Master".
std::string NormalisePath(std::string_view path) {
    std::string p(path);
    while (!p.empty() && p.back() == '/') p.pop_back();
    if (p != "Master" && p.rfind("Master/", 0) != 0) p = p.empty() ? "Master" : "Master/" + p;
    return p;
}

}  // namespace

float AudioMixer::DbToLinear(float dB) {
    if (dB <= kSilenceDb) return 0.0f;
    // Capping at kMaxDb limits one level's gain to 10; -20 dB gives 0.1.
    return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
    // 1e-4 is exactly -80 dB, so both conversions agree on where silence begins, and log10 never
    // sees zero.
    if (linear <= 1e-4f) return kSilenceDb;
    return std::min(kMaxDb, 20.0f * std::log10(linear));
}

AudioMixer::AudioMixer(int sampleRate)
    : core_(sampleRate), serial_(gNextSerial++), slots_(MixerCore::kMaxVoices) {
    // Master must be group 0: master() returns that index, and the recursion in AddGroup ends when
    // it finds this group.
    groups_.push_back(Group{"Master"});
    PublishGains();
}

AudioMixer::~AudioMixer() = default;

// ---- groups ----

AudioMixerGroup AudioMixer::AddGroup(std::string_view rawPath) {
    const std::string path = NormalisePath(rawPath);
    if (auto g = FindGroup(path)) return g;
    const auto slash = path.rfind('/');
    // Adds the parent first, so a parent's index is lower than its child's. "Master/A/B" recurses
    // to "Master/A", then to "Master", which exists. A normalised path other than "Master"
    // contains a slash, so the cut is valid. If the group limit is hit partway, the parents
    // already added stay.
    AudioMixerGroup parent = AddGroup(std::string_view(path).substr(0, slash));
    if (!parent) return {};
    if (static_cast<int>(groups_.size()) >= MixerCore::kMaxGroups) {
        Debug::LogError("AudioMixer: too many groups, cannot add " + path);
        return {};
    }
    Group g;
    g.path = path;
    g.parent = parent.index;
    groups_.push_back(std::move(g));
    PublishGains();
    return AudioMixerGroup{static_cast<int>(groups_.size()) - 1};
}

AudioMixerGroup AudioMixer::FindGroup(std::string_view path) const {
    const std::string p = NormalisePath(path);
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].path == p) return AudioMixerGroup{static_cast<int>(i)};
    return {};
}

std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup> out;
    for (size_t i = 0; i < groups_.size(); ++i) {
        const std::string& p = groups_[i].path;
        // The character before the match must be a slash: "SFX" finds "Master/SFX" but not
        // "Master/MySFX". Unlike in FindGroup, subPath is not normalised.
        bool match = p == subPath ||
                     (p.size() > subPath.size() && p.compare(p.size() - subPath.size(), subPath.size(), subPath) == 0 &&
                      p[p.size() - subPath.size() - 1] == '/');
        if (match) out.push_back(AudioMixerGroup{static_cast<int>(i)});
    }
    return out;
}

const AudioMixer::Group* AudioMixer::GetGroup(AudioMixerGroup g) const {
    if (g.index < 0 || g.index >= static_cast<int>(groups_.size())) return nullptr;
    return &groups_[static_cast<size_t>(g.index)];
}

const std::string& AudioMixer::GroupPath(AudioMixerGroup group) const {
    const Group* g = GetGroup(group);
    return g ? g->path : kEmpty;
}

std::string AudioMixer::GroupName(AudioMixerGroup group) const {
    const std::string& p = GroupPath(group);
    // For "Master" rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
    return p.substr(p.rfind('/') + 1);
}

void AudioMixer::SetGroupVolume(AudioMixerGroup group, float dB) {
    if (!GetGroup(group)) return;
    Group& g = groups_[static_cast<size_t>(group.index)];
    g.transitioning = false;
    g.volumeDb = std::clamp(dB, kSilenceDb, kMaxDb);
    PublishGains();
}

float AudioMixer::GetGroupVolume(AudioMixerGroup group) const {
    const Group* g = GetGroup(group);
    return g ? g->volumeDb : kSilenceDb;
}

// Walks from the group up to Master, multiplying linear gains. Within one group the volume and its
// parameters add in dB before conversion, so the sum is what gets cut at silence or kMaxDb. With a
// group at -20 dB, its parents at 0 dB and a listener volume of 0.5, the result is 0.1 * 0.5 =
// 0.05. An unknown handle gives 0.
float AudioMixer::GetEffectiveGain(AudioMixerGroup group) const {
    float gain = listenerVolume_;
    for (const Group* g = GetGroup(group); g; g = g->parent >= 0 ? &groups_[static_cast<size_t>(g->parent)] : nullptr) {
        float dB = g->volumeDb;
        for (int p : g->parameters) dB += parameters_[static_cast<size_t>(p)].valueDb;
        gain *= DbToLinear(dB);
    }
    return GetGroup(group) ? gain : 0.0f;
}

// Recomputes every group, because a change to one also alters all groups below it.
void AudioMixer::PublishGains() {
    for (size_t i = 0; i < groups_.size(); ++i) core_.SetGroupGain(static_cast<int>(i), GetEffectiveGain(AudioMixerGroup{static_cast<int>(i)}));
}

void AudioMixer::SetListenerVolume(float linear) {
    listenerVolume_ = std::max(0.0f, linear);
    PublishGains();
}

// ---- parameters ----

bool AudioMixer::ExposeParameter(std::string name, std::vector<AudioMixerGroup> groups, float dB) {
    if (FindParameter(name)) return false;
    Parameter p{std::move(name), {}, dB, dB};
    // Groups refer to parameters by index, which stays valid when the vector grows; it is taken
    // before the push_back below.
    const int index = static_cast<int>(parameters_.size());
    for (auto g : groups) {
        if (!GetGroup(g)) continue;
        p.groups.push_back(g.index);
        groups_[static_cast<size_t>(g.index)].parameters.push_back(index);
    }
    parameters_.push_back(std::move(p));
    PublishGains();
    return true;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
    auto* p = const_cast<Parameter*>(FindParameter(name));
    if (!p) {
        Debug::LogWarning("AudioMixer: no exposed parameter named " + std::string(name));
        return false;
    }
    // NaN and both infinities become silence. Finite values are capped only from above; one below
    // -80 is kept as given and GetFloat returns it.
    p->valueDb = std::isfinite(dB) ? std::min(dB, kMaxDb) : kSilenceDb;
    PublishGains();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& dB) const {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    dB = p->valueDb;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto* p = const_cast<Parameter*>(FindParameter(name));
    if (!p) return false;
    p->valueDb = p->defaultDb;
    PublishGains();
    return true;
}

// ---- snapshots ----

AudioMixerSnapshot AudioMixer::AddSnapshot(std::string name, std::vector<std::pair<AudioMixerGroup, float>> levelsDb) {
    Snapshot s{std::move(name), {}};
    for (auto& [g, dB] : levelsDb)
        if (GetGroup(g)) s.levels.emplace_back(g.index, std::clamp(dB, kSilenceDb, kMaxDb));
    snapshots_.push_back(std::move(s));
    return AudioMixerSnapshot{static_cast<int>(snapshots_.size()) - 1};
}

// AddSnapshot does not reject repeated names, so the first one added wins here.
AudioMixerSnapshot AudioMixer::FindSnapshot(std::string_view name) const {
    for (size_t i = 0; i < snapshots_.size(); ++i)
        if (snapshots_[i].name == name) return AudioMixerSnapshot{static_cast<int>(i)};
    return {};
}

const std::string& AudioMixer::SnapshotName(AudioMixerSnapshot snapshot) const {
    if (snapshot.index < 0 || snapshot.index >= static_cast<int>(snapshots_.size())) return kEmpty;
    return snapshots_[static_cast<size_t>(snapshot.index)].name;
}

void AudioMixer::StartTransition(Group& g, float targetGain, float seconds) {
    // Written as a negated test so that NaN, like zero or a negative time, switches at once. It
    // also guarantees a positive duration for the division in Update.
    if (!(seconds > 0.0f)) {
        g.transitioning = false;
        g.volumeDb = LinearToDb(targetGain);
        return;
    }
    g.transitioning = true;
    // Starts from the present level, so a transition begun during another one carries on without a
    // jump.
    g.fromGain = DbToLinear(g.volumeDb);
    g.toGain = targetGain;
    g.elapsed = 0.0f;
    g.duration = seconds;
}

void AudioMixer::TransitionTo(AudioMixerSnapshot snapshot, float seconds) {
    const AudioMixerSnapshot one[] = {snapshot};
    const float weight[] = {1.0f};
    TransitionToSnapshots(one, weight, seconds);
}

// Works in two passes: the first adds up the usable weights and marks each group that some
// snapshot lists, the second sums weighted gains for those groups. For example, weight 3 on a
// snapshot with a group at 0 dB and weight 1 on one that omits it while it stands at -20 dB gives
// (3 * 1 + 1 * 0.1) / 4 = 0.775, about -2.2 dB.
void AudioMixer::TransitionToSnapshots(std::span<const AudioMixerSnapshot> snapshots, std::span<const float> weights,
                                       float seconds) {
    const size_t n = std::min(snapshots.size(), weights.size());
    std::vector<float> sum(groups_.size(), 0.0f);
    std::vector<bool> listed(groups_.size(), false);
    float total = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const int s = snapshots[i].index;
        if (s < 0 || s >= static_cast<int>(snapshots_.size()) || !(weights[i] > 0.0f)) continue;
        total += weights[i];
        for (auto& [g, dB] : snapshots_[static_cast<size_t>(s)].levels) listed[static_cast<size_t>(g)] = true;
    }
    // With no usable snapshot the levels stay as they are, and the division by total below is
    // never reached with zero.
    if (total <= 0.0f) return;
    for (size_t i = 0; i < n; ++i) {
        const int s = snapshots[i].index;
        if (s < 0 || s >= static_cast<int>(snapshots_.size()) || !(weights[i] > 0.0f)) continue;
        const auto& levels = snapshots_[static_cast<size_t>(s)].levels;
        for (size_t g = 0; g < groups_.size(); ++g) {
            if (!listed[g]) continue;
            float gain = DbToLinear(groups_[g].volumeDb);
            for (auto& [lg, dB] : levels)
                if (static_cast<size_t>(lg) == g) gain = DbToLinear(dB);
            sum[g] += weights[i] * gain;
        }
    }
    for (size_t g = 0; g < groups_.size(); ++g)
        if (listed[g]) StartTransition(groups_[g], sum[g] / total, seconds);
    // Needed for transitions without a duration, which have already changed volumeDb.
    PublishGains();
}

// ---- voices ----

AudioMixer::VoiceSlot* AudioMixer::Live(VoiceId id) {
    return const_cast<VoiceSlot*>(static_cast<const AudioMixer*>(this)->Live(id));
}

const AudioMixer::VoiceSlot* AudioMixer::Live(VoiceId id) const {
    if (!id || id.mixer != serial_ || id.slot >= slots_.size()) return nullptr;
    const VoiceSlot& s = slots_[id.slot];
    // A releasing voice counts as gone for callers, although its slot stays taken until the core's
    // event arrives.
    if (s.generation != id.generation || s.state == VoiceState::Free || s.state == VoiceState::Releasing) return nullptr;
    return &s;
}

VoiceId AudioMixer::Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings, double startSeconds) {
    if (!clip) return {};
    auto it = std::find_if(slots_.begin(), slots_.end(), [](auto& s) { return s.state == VoiceState::Free; });
    if (it == slots_.end()) {
        if (!warnedFull_) Debug::LogWarning("AudioMixer: all voices busy, a sound was dropped");
        // One warning per shortage: the flag is cleared when DrainEvents frees a slot.
        warnedFull_ = true;
        return {};
    }
    VoiceSlot& s = *it;
    // Generation 0 means "no voice", so the counter skips it when it wraps.
    if (++s.generation == 0) s.generation = 1;
    const VoiceId id{static_cast<uint32_t>(it - slots_.begin()), s.generation, serial_};
    s.settings = settings;
    s.waitingClip = clip;
    s.state = VoiceState::Waiting;
    s.frequency = clip->frequency();
    s.expectFrame = std::max(0.0, startSeconds);  // in seconds until the rate is known
    s.expectSeq = 0;
    StartWaitingVoices();
    return id;
}

// Hands each waiting voice whose clip is ready to the core. Clearing waitingClip marks the change:
// from then on expectFrame holds frames instead of seconds, and the other voice methods send
// commands.
void AudioMixer::StartWaitingVoices() {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        VoiceSlot& s = slots_[i];
        if (s.state != VoiceState::Waiting || !s.waitingClip->isReady()) continue;
        auto buffer = s.waitingClip->buffer();
        s.waitingClip.reset();
        s.frequency = buffer->frequency;
        // Keeps the start inside the clip: 2 s at 44100 Hz is frame 88200, which becomes 44099 in
        // a clip of 44100 frames.
        const double start = std::min(s.expectFrame * s.frequency, static_cast<double>(std::max<int64_t>(0, buffer->frames - 1)));
        MixerCommand c;
        c.type = MixerCommand::Type::Play;
        c.slot = i;
        c.generation = s.generation;
        c.buffer = std::move(buffer);
        c.settings = s.settings;
        c.frame = start;
        s.state = VoiceState::Playing;
        s.expectFrame = start;
        Send(std::move(c));
        // Read after Send, which has just advanced seq_ to this Play command's number.
        s.expectSeq = seq_;
    }
}

void AudioMixer::Send(MixerCommand command) {
    command.seq = ++seq_;
    // Even a command that could go out at once joins the backlog, so it cannot overtake older
    // ones.
    backlog_.push_back(std::move(command));
    Flush();
}

void AudioMixer::Flush() {
    // Stops at the first command the core refuses and keeps it and the rest, in order, for the
    // next call.
    size_t sent = 0;
    while (sent < backlog_.size() && core_.TrySubmit(backlog_[sent])) ++sent;
    backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(sent));
}

void AudioMixer::Stop(VoiceId id) {
    VoiceSlot* s = Live(id);
    if (!s) return;
    // The core never heard of this voice and will send no event for it, so the slot is freed here.
    if (s->state == VoiceState::Waiting || (s->state == VoiceState::Paused && s->waitingClip)) {
        s->waitingClip.reset();
        s->state = VoiceState::Free;
        return;
    }
    MixerCommand c;
    c.type = MixerCommand::Type::Stop;
    c.slot = id.slot;
    c.generation = id.generation;
    Send(std::move(c));
    s->state = VoiceState::Releasing;
}

void AudioMixer::Pause(VoiceId id) {
    VoiceSlot* s = Live(id);
    if (!s || s->state == VoiceState::Paused) return;
    const bool inCore = s->state == VoiceState::Playing;
    s->state = VoiceState::Paused;
    // A waiting voice needs no command: StartWaitingVoices passes over it while its state is
    // Paused.
    if (!inCore) return;
    s->expectFrame = GetTimeSamples(id);
    MixerCommand c;
    c.type = MixerCommand::Type::Pause;
    c.slot = id.slot;
    c.generation = id.generation;
    Send(std::move(c));
}

void AudioMixer::Resume(VoiceId id) {
    VoiceSlot* s = Live(id);
    if (!s || s->state != VoiceState::Paused) return;
    if (s->waitingClip) {
        s->state = VoiceState::Waiting;
        // The clip may have become ready during the pause, so try now instead of at the next
        // Update.
        StartWaitingVoices();
        return;
    }
    s->state = VoiceState::Playing;
    MixerCommand c;
    c.type = MixerCommand::Type::Resume;
    c.slot = id.slot;
    c.generation = id.generation;
    Send(std::move(c));
}

void AudioMixer::SetSettings(VoiceId id, const VoiceSettings& settings) {
    VoiceSlot* s = Live(id);
    if (!s) return;
    s->settings = settings;
    // The stored settings will travel with the Play command.
    if (s->waitingClip) return;
    MixerCommand c;
    c.type = MixerCommand::Type::Settings;
    c.slot = id.slot;
    c.generation = id.generation;
    c.settings = settings;
    Send(std::move(c));
}

void AudioMixer::Seek(VoiceId id, double seconds) {
    const VoiceSlot* s = Live(id);
    if (!s) return;
    if (s->waitingClip) {
        // While the clip is waiting, expectFrame is in seconds.
        slots_[id.slot].expectFrame = std::max(0.0, seconds);
        return;
    }
    SeekSamples(id, static_cast<int64_t>(std::llround(std::max(0.0, seconds) * s->frequency)));
}

void AudioMixer::SeekSamples(VoiceId id, int64_t frame) {
    VoiceSlot* s = Live(id);
    if (!s) return;
    if (s->waitingClip) {
        s->expectFrame = s->frequency > 0 ? static_cast<double>(frame) / s->frequency : 0.0;
        return;
    }
    MixerCommand c;
    c.type = MixerCommand::Type::Seek;
    c.slot = id.slot;
    c.generation = id.generation;
    c.frame = static_cast<double>(std::max<int64_t>(0, frame));
    Send(std::move(c));
    // Until the core has applied this seek, the time getters report the target; otherwise they
    // would briefly show the old position.
    s->expectFrame = c.frame;
    s->expectSeq = seq_;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    const VoiceSlot* s = Live(id);
    return s && (s->state == VoiceState::Playing || s->state == VoiceState::Waiting);
}

bool AudioMixer::IsPaused(VoiceId id) const {
    const VoiceSlot* s = Live(id);
    return s && s->state == VoiceState::Paused;
}

int64_t AudioMixer::GetTimeSamples(VoiceId id) const {
    const VoiceSlot* s = Live(id);
    if (!s) return 0;
    if (s->waitingClip) return s->frequency > 0 ? static_cast<int64_t>(s->expectFrame * s->frequency) : 0;
    // The core's position counts only once it has applied the last Play or Seek; before that, or
    // when it reports a negative position, expectFrame answers.
    if (core_.appliedSeq() >= s->expectSeq) {
        const double p = core_.Position(id);
        if (p >= 0.0) return static_cast<int64_t>(p);
    }
    return static_cast<int64_t>(s->expectFrame);
}

double AudioMixer::GetTime(VoiceId id) const {
    const VoiceSlot* s = Live(id);
    if (!s) return 0.0;
    if (s->waitingClip) return s->expectFrame;
    if (core_.appliedSeq() >= s->expectSeq) {
        const double p = core_.Position(id);
        if (p >= 0.0) return p / s->frequency;
    }
    return s->expectFrame / s->frequency;
}

int AudioMixer::activeVoiceCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](auto& s) { return s.state != VoiceState::Free; }));
}

void AudioMixer::DrainEvents() {
    MixerEvent e;
    while (core_.PollEvent(e)) {
        VoiceSlot& s = slots_[e.slot];
        // The generation check keeps a late event from freeing a slot that a newer voice has
        // taken.
        if (s.generation == e.generation && s.state != VoiceState::Free) {
            s.state = VoiceState::Free;
            warnedFull_ = false;
        }
        e.buffer.reset();  // the clip's samples are freed here, on the main thread
    }
}

void AudioMixer::Update(double deltaSeconds) {
    bool changed = false;
    for (Group& g : groups_) {
        if (!g.transitioning) continue;
        g.elapsed += static_cast<float>(deltaSeconds);
        const float t = std::min(1.0f, g.elapsed / g.duration);
        // Interpolates gain, not dB: halfway from -20 dB (0.1) to 0 dB (1.0) the gain is 0.55,
        // about -5.2 dB.
        g.volumeDb = LinearToDb(g.fromGain + (g.toGain - g.fromGain) * t);
        if (t >= 1.0f) g.transitioning = false;
        changed = true;
    }
    if (changed) PublishGains();
    StartWaitingVoices();
    // Retries commands left over from earlier calls even when nothing new was sent.
    Flush();
    DrainEvents();
}

// ---- analysis ----

bool AudioMixer::Readable(VoiceId id) const {
    const VoiceSlot* s = Live(id);
    // The voice's ring may be read only once the core has published this generation for the slot.
    return s && !s->waitingClip && core_.PublishedGeneration(id.slot) == id.generation;
}

void AudioMixer::GetOutputData(VoiceId id, std::span<float> out, int channel) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channel < 0 || channel > 1 || !Readable(id)) return;
    core_.VoiceRing(id.slot).Read(out, channel);
    // Checked again because the audio thread may have passed the slot to another voice during the
    // copy; the samples are then discarded.
    if (core_.PublishedGeneration(id.slot) != id.generation) std::fill(out.begin(), out.end(), 0.0f);
}

void AudioMixer::GetSpectrumData(VoiceId id, std::span<float> out, int channel, FFTWindow window) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (!Spectrum::IsValidBinCount(out.size())) {
        Debug::LogWarning("GetSpectrumData: the size must be a power of two from 64 to 8192, not " + std::to_string(out.size()));
        return;
    }
    // A spectrum of N bins is computed from 2N samples, so 1024 bins read 2048.
    std::vector<float> samples(out.size() * 2);
    GetOutputData(id, samples, channel);
    Spectrum::Compute(samples, out, window);
}

void AudioMixer::GetOutputData(std::span<float> out, int channel) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channel < 0 || channel > 1) return;
    core_.MasterRing().Read(out, channel);
}

void AudioMixer::GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (!Spectrum::IsValidBinCount(out.size())) {
        Debug::LogWarning("GetSpectrumData: the size must be a power of two from 64 to 8192, not " + std::to_string(out.size()));
        return;
    }
    std::vector<float> samples(out.size() * 2);
    GetOutputData(samples, channel);
    Spectrum::Compute(samples, out, window);
}

}  // namespace engine
