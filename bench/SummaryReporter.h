#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console table, and for the summary the CPU time of each benchmark's
// main thread and, where it counts one ("process_us"), of its whole process.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const std::string& name = run.run_name.function_name;
                cpuMicroseconds[name] = run.GetAdjustedCPUTime() *
                                        benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                                        benchmark::GetTimeUnitMultiplier(run.time_unit);
                const auto process = run.counters.find("process_us");
                if (process != run.counters.end()) {
                    processMicroseconds[name] = process->second.value;
                }
            }
        }
    }

    std::map<std::string, double> cpuMicroseconds;
    std::map<std::string, double> processMicroseconds;
};

}  // namespace bench
