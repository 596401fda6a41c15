/*
 * Binds a handle to one tree parameter, failing at construction on an unknown identifier, and
 * computes its modulated value with two caches: whether any route names it, refreshed only when
 * the matrix's change count moves, and the last answer, reused while the raw value and route sum
 * repeat.
 */
#include "parameters/ParameterHandle.h"

#include "modulation/ModMatrix.h"

#include <stdexcept>

ParameterHandle::ParameterHandle (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId)
    : id (parameterId),
      idHash (ModMatrix::hashOf (parameterId)),
      rawValue (tree.getRawParameterValue (parameterId))
{
    auto* parameter = tree.getParameter (parameterId);
    if (parameter == nullptr || rawValue == nullptr)
        throw std::invalid_argument ("no parameter with the identifier \"" + parameterId.toStdString() + "\"");

    range = parameter->getNormalisableRange();
}

float ParameterHandle::modulated (const ModMatrix* matrix) const noexcept
{
    if (matrix == nullptr)
        return raw();

    const float base = raw();
    // routeListVersion starts at -1 and the change count at 0, so the first call always asks
    // hasRoutesTo.
    const int version = matrix->getChangeCount();
    if (version != routeListVersion)
    {
        hasRoutes = matrix->hasRoutesTo (id, idHash);
        routeListVersion = version;
    }

    const float sum = hasRoutes ? matrix->getRouteSum (id, idHash) : 0.0f;

    if (! hasLastAnswer || base != lastBase || sum != lastSum)
    {
        lastAnswer = ModMatrix::applyRouteSum (base, sum, range);
        lastBase = base;
        lastSum = sum;
        hasLastAnswer = true;
    }

    return lastAnswer;
}
