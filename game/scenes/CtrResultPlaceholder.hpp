#pragma once

#include "game/frame/CtrBase.hpp"

#include <string>

// Stands in for the result screen until it is built: shows the run's score and leads on on a press.
class CtrResultPlaceholder : public CtrBase {
  public:
    // Where the home button leads.
    std::string homeScene;

    void Click_Home();
};
