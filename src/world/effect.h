// CEffect: one visual effect in the world.
#pragma once

class CEffect {
    // placeholder: the effect record comes with the world effects.
  public:
    CEffect() = default;
    virtual ~CEffect() = default;
};
