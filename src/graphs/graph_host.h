// GraphHost: what the graph windows and the meter ask of the program about
// processes, and the local clock they show times against. The program
// object implements it; every member is pure, so a program that forgets one
// does not build. UI thread only.
#pragma once

#include <memory>
#include <string>

#include "graphs/cpu_graph.h"
#include "process/metrics.h"
#include "process/process_access.h"

namespace morv::graphs {

// Local date-time now (the meter's average, a graph's up time).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual process::OleDate Now() = 0;
};

class GraphHost : public Clock {
 public:
  // The engine's id table of the last enumeration (a graph's liveness
  // check).
  virtual const process::ProcessIdTable& ProcessIds() = 0;
  // A sampler of one process's CPU usage, owned by its graph.
  virtual std::unique_ptr<ProcessCpuSampler> MakeSampler(Pid pid) = 0;
  // Main window caption (GetWindowCaption) and working set KB text
  // (GetProcessMemoryKB) of a process, for the graph's balloon.
  virtual std::string WindowCaption(Pid pid) = 0;
  virtual std::string MemoryKb(Pid pid) = 0;
};

}  // namespace morv::graphs
