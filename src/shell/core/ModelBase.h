#pragma once
// Base of the data models that the model container owns: each model is made once and initialised
// once, after the tables and the save record have loaded.

namespace game {

class ModelBase {
public:
    virtual ~ModelBase() = default;
    virtual void Initialize() {}
};

}  // namespace game
