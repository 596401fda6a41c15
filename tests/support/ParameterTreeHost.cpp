/*
 * Builds a parameter tree from the plug-in's parameter layout, bound to this host, with no undo
 * manager.
 */
#include "support/ParameterTreeHost.h"

#include "parameters/ParameterLayout.h"

ParameterTreeHost::ParameterTreeHost()
    : parameters (*this, nullptr, "parameters", createParameterLayout())
{
}
