#pragma once

// PROJ as the outside reference of the geodesy benchmarks: one pipeline with
// its own context, run over the same points as our engine.

#include <proj.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace BenchProj {

class Pipeline {
public:
    explicit Pipeline(const char* definition)
        : context_(proj_context_create()), pj_(proj_create(context_, definition))
    {
    }
    ~Pipeline()
    {
        if (pj_ != nullptr)
            proj_destroy(pj_);
        proj_context_destroy(context_);
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Null when PROJ refused the definition.
    PJ* get() const { return pj_; }

    // x and y are copied from the inputs, z is 0; all three are transformed
    // in place (angles in radians).
    void run(const std::vector<double>& inX, const std::vector<double>& inY, std::vector<double>& x,
             std::vector<double>& y, std::vector<double>& z) const
    {
        x = inX;
        y = inY;
        z.assign(x.size(), 0.0);
        proj_trans_generic(pj_, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double),
                           y.size(), z.data(), sizeof(double), z.size(), nullptr, 0, 0);
    }

    // The benchmark loop of PROJ itself.
    void measure(benchmark::State& state, const std::vector<double>& inX,
                 const std::vector<double>& inY) const
    {
        if (pj_ == nullptr) {
            state.SkipWithError("PROJ could not create the pipeline");
            return;
        }
        std::vector<double> x;
        std::vector<double> y;
        std::vector<double> z;
        for (auto _ : state) {
            run(inX, inY, x, y, z);
            benchmark::DoNotOptimize(x.data());
            benchmark::DoNotOptimize(y.data());
        }
        state.SetItemsProcessed(state.iterations() * static_cast<long long>(inX.size()));
    }

private:
    PJ_CONTEXT* context_;
    PJ* pj_;
};

}  // namespace BenchProj
