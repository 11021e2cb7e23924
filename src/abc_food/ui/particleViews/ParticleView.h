#pragma once

// A particle view that makes itself new each time it leaves the pool (ParticleSystem calls reset()).
class ParticleView {
 public:
  virtual ~ParticleView() = default;
  virtual void reset() = 0;
};
