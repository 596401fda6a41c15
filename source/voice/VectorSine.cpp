#include "voice/VectorSine.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#if defined (__x86_64__) && defined (__GNUC__)
 #include <immintrin.h>
 #define VELTHARI_VECTOR_SINE 1
#else
 #define VELTHARI_VECTOR_SINE 0
#endif

namespace
{
    void scalarSin4 (const float* in, float* out) noexcept
    {
        for (int i = 0; i < 4; ++i)
            out[i] = std::sin (in[i]);
    }

#if VELTHARI_VECTOR_SINE
    // The constants of glibc's sinf: 2/pi scaled by 2^24 for the quadrant, pi/2, and the two
    // polynomials' coefficients. The cosine set is negated for quadrants 2 and 3.
    constexpr double twoOverPiScaled = 0x1.45f306dc9c883p+23;
    constexpr double halfPi = 0x1.921fb54442d18p+0;
    constexpr double s1 = -0x1.555545995a603p-3, s2 = 0x1.1107605230bc4p-7, s3 = -0x1.994eb3774cf24p-13;
    constexpr double c0 = 0x1.0p+0, c1 = -0x1.ffffffd0c621cp-2, c2 = 0x1.55553e1068f19p-5,
                     c3 = -0x1.6c087e89a359dp-10, c4 = 0x1.99343027bf8c3p-16;

    // The top 12 bits of |y| (exponent and three mantissa bits) that choose glibc's path: below
    // 2^-12 it returns y itself; from 120 on (and for infinities and NaN) it takes a slow path
    // that is left to the library.
    constexpr int tinyLimit = 0x398;
    constexpr int fastLimit = 0x42e;

    __attribute__ ((target ("avx2,fma"))) __m256d negatedWhere (__m256d value, __m256d mask)
    {
        return _mm256_xor_pd (value, _mm256_and_pd (mask, _mm256_set1_pd (-0.0)));
    }

    __attribute__ ((target ("avx2,fma"))) __m256d coefficientNegatedWhere (double value, __m256d mask)
    {
        return negatedWhere (_mm256_set1_pd (value), mask);
    }

    __attribute__ ((target ("avx2,fma"))) void fusedSin4 (const float* in, float* out) noexcept
    {
        const __m128 y = _mm_loadu_ps (in);
        const __m128i top12 = _mm_and_si128 (_mm_srli_epi32 (_mm_castps_si128 (y), 20), _mm_set1_epi32 (0x7ff));
        const __m128i tiny = _mm_cmplt_epi32 (top12, _mm_set1_epi32 (tinyLimit));
        const __m128i slow = _mm_cmpgt_epi32 (top12, _mm_set1_epi32 (fastLimit));

        // Quadrant n = round (x * 2/pi) as glibc rounds it, and x reduced by n * pi/2 in one
        // fused step.
        const __m256d x = _mm256_cvtps_pd (y);
        const __m128i truncated = _mm256_cvttpd_epi32 (_mm256_mul_pd (x, _mm256_set1_pd (twoOverPiScaled)));
        const __m128i n = _mm_srai_epi32 (_mm_add_epi32 (truncated, _mm_set1_epi32 (0x800000)), 24);
        const __m256d r = _mm256_fnmadd_pd (_mm256_cvtepi32_pd (n), _mm256_set1_pd (halfPi), x);
        const __m256d r2 = _mm256_mul_pd (r, r);

        const __m256i n64 = _mm256_cvtepi32_epi64 (n);
        const __m256i one = _mm256_set1_epi64x (1);
        const __m256d odd = _mm256_castsi256_pd (_mm256_cmpeq_epi64 (_mm256_and_si256 (n64, one), one));
        const __m256d upperHalf = _mm256_castsi256_pd (
            _mm256_cmpeq_epi64 (_mm256_and_si256 (_mm256_srli_epi64 (n64, 1), one), one));

        // Even quadrants: the sine polynomial of r, negated in quadrants 1 and 2.
        const __m256d rs = negatedWhere (r, _mm256_xor_pd (odd, upperHalf));
        const __m256d sinTail = _mm256_fmadd_pd (r2, _mm256_set1_pd (s3), _mm256_set1_pd (s2));
        const __m256d r3 = _mm256_mul_pd (r2, rs);
        const __m256d r5 = _mm256_mul_pd (r3, r2);
        const __m256d sinHead = _mm256_fmadd_pd (r3, _mm256_set1_pd (s1), rs);
        const __m256d sine = _mm256_fmadd_pd (sinTail, r5, sinHead);

        // Odd quadrants: the cosine polynomial of r, with its coefficients negated in quadrant 3.
        const __m256d r4 = _mm256_mul_pd (r2, r2);
        const __m256d cosLow = _mm256_fmadd_pd (r2, coefficientNegatedWhere (c1, upperHalf),
                                                coefficientNegatedWhere (c0, upperHalf));
        const __m256d cosTail = _mm256_fmadd_pd (r2, coefficientNegatedWhere (c4, upperHalf),
                                                 coefficientNegatedWhere (c3, upperHalf));
        const __m256d r6 = _mm256_mul_pd (r2, r4);
        const __m256d cosHead = _mm256_fmadd_pd (r4, coefficientNegatedWhere (c2, upperHalf), cosLow);
        const __m256d cosine = _mm256_fmadd_pd (cosTail, r6, cosHead);

        __m128 result = _mm256_cvtpd_ps (_mm256_blendv_pd (sine, cosine, odd));
        result = _mm_blendv_ps (result, y, _mm_castsi128_ps (tiny));
        _mm_storeu_ps (out, result);

        if (const int slowLanes = _mm_movemask_ps (_mm_castsi128_ps (slow)); slowLanes != 0)
            for (int i = 0; i < 4; ++i)
                if ((slowLanes & (1 << i)) != 0)
                    out[i] = std::sin (in[i]);
    }

    bool sameBits (float a, float b) noexcept
    {
        if (std::isnan (a) || std::isnan (b))
            return std::isnan (a) && std::isnan (b);
        std::uint32_t bitsA, bitsB;
        std::memcpy (&bitsA, &a, sizeof (a));
        std::memcpy (&bitsB, &b, sizeof (b));
        return bitsA == bitsB;
    }

    // Compares the vector path with std::sin over every kind of input the algorithm treats
    // differently: zeros, subnormals, the tiny range, each quadrant up to the slow range and
    // beyond, near multiples of pi/4, and a dense sweep of the oscillators' range.
    bool agreesWithLibrary() noexcept
    {
        bool agrees = true;
        float in[4], out[4];
        int filled = 0;

        const auto check = [&] (float value)
        {
            in[filled++] = value;
            if (filled < 4)
                return;
            fusedSin4 (in, out);
            for (int i = 0; i < 4; ++i)
                agrees = agrees && sameBits (out[i], std::sin (in[i]));
            filled = 0;
        };

        for (float special : { 0.0f, -0.0f, 1.0e-40f, -1.0e-40f, 1.0e-30f, 0x1p-12f, -0x1p-12f, 0x1.fffffep-13f,
                               119.99999f, 120.0f, -120.0f, 1.0e6f, INFINITY, -INFINITY, NAN, 0.785398f })
            check (special);

        std::uint32_t state = 0x9e3779b9u;
        for (int i = 0; i < 4096; ++i)
        {
            state = state * 1664525u + 1013904223u;
            const float unit = (float) (state >> 8) * 0x1p-24f;
            check ((unit * 2.0f - 1.0f) * 130.0f);
            check (unit * 6.2831855f);
            check ((float) (i - 2048) * 0.7853982f + (unit - 0.5f) * 1.0e-5f);
            check (unit * 0x1p-10f);
        }

        while (filled != 0)
            check (0.5f);
        return agrees;
    }

    bool chooseVectorPath() noexcept
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma") && agreesWithLibrary();
    }

    // Decided while the program loads, before any audio thread can ask.
    const bool vectorPath = chooseVectorPath();
#else
    constexpr bool vectorPath = false;
#endif
}

namespace VectorSine
{
    void sin4 (const float* in, float* out) noexcept
    {
#if VELTHARI_VECTOR_SINE
        if (vectorPath)
        {
            fusedSin4 (in, out);
            return;
        }
#endif
        scalarSin4 (in, out);
    }

    bool isVectorised() noexcept
    {
        return vectorPath;
    }
}
