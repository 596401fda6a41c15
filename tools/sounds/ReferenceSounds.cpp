#include "ReferenceSounds.h"

#include "core/AudioPluginAudioProcessor.h"
#include "parameters/PlainValue.h"

#include <utility>

namespace
{
    void set (AudioPluginAudioProcessor& processor, const char* id, float plainValue)
    {
        auto* parameter = processor.parameters.getParameter (id);
        jassert (parameter != nullptr);
        setPlainValue (*parameter, plainValue);
    }

    void setAll (AudioPluginAudioProcessor& processor, std::initializer_list<std::pair<const char*, float>> values)
    {
        for (const auto& [id, value] : values)
            set (processor, id, value);
    }
}

namespace ReferenceSounds
{
    void applyHeavy (AudioPluginAudioProcessor& processor)
    {
        setAll (processor, {
            // Engine 1: saw and square, phase-modulated by oscillator 3, with noise.
            { "E1_O1_WAVE", 2 }, { "E1_O2_WAVE", 4 }, { "E1_O2_LEVEL", -6 }, { "E1_O2_COARSE", 7 },
            { "E1_O2_WIDTH", 0.7f }, { "E1_O3_WAVE", 0 }, { "E1_O3_LEVEL", -12 }, { "E1_O3_COARSE", 12 },
            { "E1_O1_FM_AMT", 0.3f }, { "E1_O2_FM_AMT", 0.2f }, { "E1_NOISE_VOL", -30 }, { "E1_NOISE_COLOR", 0.3f },
            // Engine 2: triangle and inverted saw, cross-modulated by engine 1.
            { "E2_ON", 1 }, { "E2_VOL", -3 }, { "E2_COARSE", -12 }, { "E2_O1_WAVE", 1 }, { "E2_O1_WIDTH", 0.6f },
            { "E2_O2_WAVE", 3 }, { "E2_O2_LEVEL", -9 }, { "E2_O2_FINE", 0.07f }, { "E2_FM_ENGINE_MIX", 0.4f },
            { "E2_O1_FM_AMT", 0.15f }, { "E2_NOISE_VOL", -36 }, { "E2_NOISE_COLOR", 0.8f },
            // Both filters, half serial.
            { "F1_CUTOFF", 2500 }, { "F1_RES", 2.0f }, { "F2_ON", 1 }, { "F2_TYPE", 2 }, { "F2_CUTOFF", 900 },
            { "F2_RES", 1.2f }, { "E2_FILTER_MIX", 0.5f }, { "FILTER_ROUTING", 0.5f }, { "F1_PAN", -0.3f }, { "F2_PAN", 0.4f },
            // All six effect slots.
            { "S1_TYPE", 3 }, { "S1_DIST_DRIVE", 3 }, { "S1_MIX", 0.4f },
            { "S2_TYPE", 4 }, { "S2_MIX", 0.5f },
            { "S3_TYPE", 1 }, { "S3_DEL_TIME_L", 0.25f }, { "S3_DEL_TIME_R", 0.375f }, { "S3_DEL_LINK", 0 }, { "S3_MIX", 0.3f },
            { "A1_TYPE", 2 }, { "A1_MIX", 1 },
            { "A2_TYPE", 5 }, { "A2_MIX", 0.5f },
            { "A3_TYPE", 6 }, { "A3_BIT_DEPTH", 10 }, { "A3_BIT_DOWN", 2.5f }, { "A3_MIX", 0.3f },
            { "AUX_SEND", 0.5f },
        });
    }

    void addLfoRoutes (AudioPluginAudioProcessor& processor)
    {
        setAll (processor, { { "LFO2_RATE_HZ", 3.0f }, { "LFO2_WAVE", 1 }, { "LFO3_SYNC", 1 }, { "LFO3_WAVE", 5 } });

        auto& matrix = processor.modMatrix;
        matrix.addRoute (0, "F1_CUTOFF", 0.3f);
        matrix.addRoute (0, "E1_O1_FINE", 0.1f);
        matrix.addRoute (0, "S3_DEL_FB", 0.2f);
        matrix.addRoute (1, "F2_CUTOFF", -0.25f);
        matrix.addRoute (1, "E2_VOL", 0.1f);
        matrix.addRoute (1, "F1_PAN", 0.5f);
        matrix.addRoute (1, "E1_O1_FM_AMT", 0.2f);
        matrix.addRoute (2, "E1_O2_LEVEL", -0.2f);
        matrix.addRoute (2, "A1_REV_SIZE", 0.3f);
        matrix.addRoute (2, "S1_MIX", 0.2f);
    }

    void applyLegatoGlide (AudioPluginAudioProcessor& processor)
    {
        setAll (processor, { { "POLY_MODE", 1 }, { "GLIDE_MODE", 0 }, { "GLIDE_TIME", 120 },
                             { "E1_O1_WAVE", 2 }, { "F1_CUTOFF", 4000 }, { "F1_RES", 3 }, { "ENV_R", 0.3f } });
    }
}
