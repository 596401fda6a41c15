#pragma once

// Sines of four floats at once that equal, bit for bit, what the C library's sinf (std::sin on
// a float) returns for each of them.
//
// The oscillators and LFOs take a sine every sample, and their output must stay exactly what
// std::sin gives. glibc computes sinf by a range reduction and two short double-precision
// polynomials; on processors with AVX2 and FMA it runs a build of that code that uses fused
// multiply-adds. sin4 repeats those very operations on four lanes of doubles. It is used only
// where it was checked, when the library loaded, to agree with std::sin on a spread of inputs
// that covers every path of the algorithm; anywhere else (another processor, another C
// library) sin4 simply calls std::sin four times.
namespace VectorSine
{
    // out[i] = std::sin (in[i]) for i = 0..3. in and out may be the same array.
    void sin4 (const float* in, float* out) noexcept;

    // Whether sin4 runs the vector path on this machine.
    bool isVectorised() noexcept;
}
