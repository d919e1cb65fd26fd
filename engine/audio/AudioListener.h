#pragma once
// AudioListener: the ears of the scene, usually on the camera. Spatial sources are attenuated by
// their distance to the active listener and panned by where they lie along its right axis.
// The active listener is the first enabled one; without any, spatial sources play unattenuated.
// volume is global (all sound), as are the listener's GetOutputData/GetSpectrumData (the mix).
// Thread: main thread only.
#include <span>
#include <vector>

#include "engine/audio/Spectrum.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static AudioListener* active();
    static float volume();
    static void SetVolume(float linear);
    static void GetOutputData(std::span<float> out, int channel);
    static void GetSpectrumData(std::span<float> out, int channel, FFTWindow window = FFTWindow::Hamming);

    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<AudioListener*>& Enabled();
};

}  // namespace engine
