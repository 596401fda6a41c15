#include "parameters/ParameterHandle.h"

#include "modulation/ModMatrix.h"

ParameterHandle::ParameterHandle (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId)
    : id (parameterId),
      rawValue (tree.getRawParameterValue (parameterId))
{
    auto* parameter = tree.getParameter (parameterId);
    jassert (parameter != nullptr && rawValue != nullptr); // every identifier read exists in the catalogue
    range = parameter->getNormalisableRange();
}

float ParameterHandle::modulated (const ModMatrix* matrix) const noexcept
{
    if (matrix == nullptr)
        return raw();

    return matrix->getModulatedValue (id, raw(), range);
}
