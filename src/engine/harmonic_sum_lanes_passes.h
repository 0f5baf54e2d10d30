#pragma once
// The two passes over a block of instants, written once for every instruction set. The including
// unit defines TW_LANES_TARGET (its target attribute) and an operations type V; all of this is in
// an unnamed namespace so that each unit keeps its own copy, compiled for its own target.
//
// Pass 1 advances the phases of FLOATS<V> constituents at a time, instant after instant, folds
// them to slots of the signed table and turns those into rows of instants; pass 2 sums each
// instant in its own lane, two or four lanes to a chain (V::SumsOf<W>), the float partial sum
// rounded after every term as in the one-instant sum.
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "engine/harmonic_sum_lanes.h"

#ifndef TW_LANES_TARGET
#error "TW_LANES_TARGET names the target of the unit that includes this header"
#endif

namespace tw {
namespace {

// Constituents to a vector of phases in pass 1.
template <class V>
constexpr int FLOATS = sizeof(typename V::F) / sizeof(float);

// G vectors of constituents from n0, their chains interleaved: each chain is long in latency (two
// conversions and a wrap a step), so one at a time would leave the processor waiting. The fold to
// table slots is done here, off the chains, where the processor has room for it.
template <class V, bool ONE_WRAP, int G>
TW_LANES_TARGET void slotsOfBatch(const LaneConstituents& c, const LaneBlock& b, LanePhases& phases,
                                  int n0, int W, int32_t* at) {
    using F = typename V::F;
    constexpr int N = FLOATS<V>;
    const double* speed = c.speed[static_cast<size_t>(b.speed)].data() + n0;
    const float* initial = c.initialPhase.data() + n0;
    typename V::Chain chain[G];
#pragma GCC unroll 16
    for (int g = 0; g < G; ++g) chain[g] = V::chainOf(V::load(phases.data() + n0 + N * g));
    alignas(32) int32_t rows[4][N * G];
    for (int l0 = 0; l0 < W; l0 += 4) {
        for (int i = 0; i < 4; ++i) {
            const int l = l0 + i;
            F p[G];
            if (l == 0 && b.first == FirstInstant::INITIAL) {
#pragma GCC unroll 16
                for (int g = 0; g < G; ++g) {
                    p[g] = V::reduced(V::load(initial + N * g));
                    chain[g] = V::chainOf(p[g]);
                }
            } else if (l == 0 ? b.first == FirstInstant::ABSOLUTE : b.absoluteAfter) {
#pragma GCC unroll 16
                for (int g = 0; g < G; ++g) {
                    p[g] = V::absolute(b.T0 + l, speed + N * g, V::load(initial + N * g));
                    chain[g] = V::chainOf(p[g]);
                }
            } else {
#pragma GCC unroll 16
                for (int g = 0; g < G; ++g)
                    p[g] = V::template advanced<ONE_WRAP>(chain[g], speed + N * g);
            }
#pragma GCC unroll 16
            for (int g = 0; g < G; ++g) V::storeSlots(rows[i] + N * g, V::slots(p[g]));
            if (l == b.keep) {
#pragma GCC unroll 16
                for (int g = 0; g < G; ++g) V::store(phases.data() + n0 + N * g, p[g]);
            }
        }
#pragma GCC unroll 16
        for (int g = 0; g < G; ++g)
            V::transposed(rows[0] + N * g, rows[1] + N * g, rows[2] + N * g, rows[3] + N * g,
                          at + (n0 + N * g) * W + l0, W);
    }
}

template <class V, bool ONE_WRAP, int G>
TW_LANES_TARGET void slotsOfLastBatch(const LaneConstituents& c, const LaneBlock& b,
                                      LanePhases& phases, int n0, int W, int32_t* at) {
    if constexpr (G > 0) {
        if ((c.count - n0 + FLOATS<V> - 1) / FLOATS<V> == G)
            return slotsOfBatch<V, ONE_WRAP, G>(c, b, phases, n0, W, at);
        slotsOfLastBatch<V, ONE_WRAP, G - 1>(c, b, phases, n0, W, at);
    }
}

// at[n * W + l]: the table slot of constituent n at instant l, for every constituent of whole
// vectors.
template <class V, bool ONE_WRAP>
TW_LANES_TARGET void slotsOfBlock(const LaneConstituents& c, const LaneBlock& b, LanePhases& phases,
                                  int W, int32_t* at) {
    constexpr int BATCH = FLOATS<V> * V::BATCH;
    int n0 = 0;
    for (; c.count - n0 > BATCH; n0 += BATCH)
        slotsOfBatch<V, ONE_WRAP, V::BATCH>(c, b, phases, n0, W, at);
    slotsOfLastBatch<V, ONE_WRAP, V::BATCH>(c, b, phases, n0, W, at);
}

// Sums two lanes to a chain, with the shortest latency: the conversions of a 128-bit vector do
// not cross halves. Each term is the amplitude times the signed table value, added in double,
// the sum rounded to single.
struct PairSums {
    using D = __m128d;
    TW_LANES_TARGET static D broadcast(double v) { return _mm_set1_pd(v); }
    TW_LANES_TARGET static D add(D a, D b) { return _mm_add_pd(a, b); }
    TW_LANES_TARGET static D addedTerm(D sum, D amplitude, D cosine) {
        return _mm_cvtps_pd(_mm_cvtpd_ps(_mm_add_pd(sum, _mm_mul_pd(amplitude, cosine))));
    }
    // The terms of four lanes, slots[0..3], into h[0] and h[1].
    TW_LANES_TARGET static void addQuad(D* h, const int32_t* slots, D amplitude,
                                        const double* table) {
        const D t0 = _mm_loadh_pd(_mm_load_sd(table + slots[0]), table + slots[1]);
        const D t1 = _mm_loadh_pd(_mm_load_sd(table + slots[2]), table + slots[3]);
        h[0] = addedTerm(h[0], amplitude, t0);
        h[1] = addedTerm(h[1], amplitude, t1);
    }
    // Each sum rounded to single once.
    TW_LANES_TARGET static void storeHeights(float* out, D sum) {
        _mm_storel_pi(reinterpret_cast<__m64*>(out), _mm_cvtpd_ps(sum));
    }
};

template <class S, int W>
TW_LANES_TARGET void sumsOfBlock(const double* signedCosines, const LaneConstituents& c,
                                 const LaneBlock& b, const int32_t* at, float* heights) {
    using D = typename S::D;
    constexpr int LANES = sizeof(D) / sizeof(double);
    constexpr int CHAINS = W / LANES;
    D h[CHAINS];
#pragma GCC unroll 16
    for (int k = 0; k < CHAINS; ++k) h[k] = S::broadcast(static_cast<double>(b.startSum));
    for (int n = 0; n < c.count; ++n) {
        const D amplitude = S::broadcast(static_cast<double>(c.amplitude[n]));
        const int32_t* row = at + n * W;
#pragma GCC unroll 16
        for (int q = 0; q < W / 4; ++q)
            S::addQuad(h + q * 4 / LANES, row + 4 * q, amplitude, signedCosines);
    }
    const D meanLevel = S::broadcast(b.meanLevel);
#pragma GCC unroll 16
    for (int k = 0; k < CHAINS; ++k)
        S::storeHeights(heights + LANES * k, b.meanLevelLast ? S::add(h[k], meanLevel) : h[k]);
}

template <class V, int W, bool ONE_WRAP>
TW_LANES_TARGET void lanesOfBlock(const double* signedCosines, const LaneConstituents& c,
                                  const LaneBlock& b, LanePhases& phases, float* heights) {
    static_assert(W % 4 == 0 && W <= MAX_BLOCK);
    alignas(32) int32_t at[LANE_SLOTS * W];
    slotsOfBlock<V, ONE_WRAP>(c, b, phases, W, at);
    sumsOfBlock<typename V::template SumsOf<W>, W>(signedCosines, c, b, at, heights);
}

template <class V, int W>
TW_LANES_TARGET void lanesOfWidth(const double* signedCosines, const LaneConstituents& c,
                                  const LaneBlock& b, LanePhases& phases, float* heights) {
    if (c.wrapsOnce[static_cast<size_t>(b.speed)])
        lanesOfBlock<V, W, true>(signedCosines, c, b, phases, heights);
    else
        lanesOfBlock<V, W, false>(signedCosines, c, b, phases, heights);
}

template <class V>
TW_LANES_TARGET void lanesWith(const LaneConstituents& c, const LaneBlock& b, LanePhases& phases,
                               float* heights) {
    const double* signedCosines = c.signedCosines;
    switch (b.width) {
        case 8:
            return lanesOfWidth<V, 8>(signedCosines, c, b, phases, heights);
        case 12:
            return lanesOfWidth<V, 12>(signedCosines, c, b, phases, heights);
        case 16:
            return lanesOfWidth<V, 16>(signedCosines, c, b, phases, heights);
        case 20:
            return lanesOfWidth<V, 20>(signedCosines, c, b, phases, heights);
        default:
            return lanesOfWidth<V, 24>(signedCosines, c, b, phases, heights);
    }
}

}  // namespace
}  // namespace tw
