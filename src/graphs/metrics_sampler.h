// MetricsCpuSampler: a graph's ProcessCpuSampler over clsProcessCpuUsage
// (process/metrics.h), which reads the process's own times. Owned by its
// graph window; borrows the process access and system interfaces. UI
// thread only.
#pragma once

#include "graphs/cpu_graph.h"
#include "process/metrics.h"

namespace morv::graphs {

class MetricsCpuSampler final : public ProcessCpuSampler {
 public:
  MetricsCpuSampler(process::ProcessAccess& pa, process::SystemApi& sys, Pid pid) : usage_(pa, sys) {
    usage_.SetPID(pid);
  }
  double GetCpuUsage() override { return usage_.GetCpuUsage(); }

 private:
  process::clsProcessCpuUsage usage_;
};

}  // namespace morv::graphs
