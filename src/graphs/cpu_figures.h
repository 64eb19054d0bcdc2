// CpuFigures: the machine's CPU figures the tray timer samples every 500 ms
// (CpuNow, the last percent; CpuSum and CpuSamples, the sum and count of
// all samples). The tray timer is the only writer (Record); the status
// strip and the total CPU meter read them, and the meter's "Reset average
// usage" zeroes them. The program's shared state owns the values and hands
// this interface to both; CpuFigureValues is a plain holder for programs,
// galleries and tests that keep them themselves. UI thread only.
#pragma once

#include <cstdint>

namespace morv::graphs {

class CpuFigures {
 public:
  virtual ~CpuFigures() = default;
  virtual int32_t CpuNow() const = 0;
  virtual double CpuSum() const = 0;
  virtual double CpuSamples() const = 0;
  // CpuNow = usage; CpuSum += usage; CpuSamples += 1.
  virtual void Record(int32_t usage) = 0;
  // All three 0.
  virtual void Zero() = 0;
};

class CpuFigureValues final : public CpuFigures {
 public:
  int32_t CpuNow() const override { return now_; }
  double CpuSum() const override { return sum_; }
  double CpuSamples() const override { return samples_; }
  void Record(int32_t usage) override {
    now_ = usage;
    sum_ += usage;
    samples_ += 1;
  }
  void Zero() override {
    now_ = 0;
    sum_ = 0;
    samples_ = 0;
  }

 private:
  int32_t now_ = 0;
  double sum_ = 0;
  double samples_ = 0;
};

}  // namespace morv::graphs
