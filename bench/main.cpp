#include <benchmark/benchmark.h>

#include "host/system/system.h"

int main(int argc, char** argv) {
    host::LetSizeLimitsFailWrites();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
