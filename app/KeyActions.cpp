#include "app/KeyActions.h"

#include <ostream>

#include "app/Config.h"

double KeyActions::speedUp(std::ostream& out)
{
    double rate = Config::changeFrameRate(-5.0);
    out << "Game speed up (" << rate << " FPS)" << std::endl;
    return rate;
}

double KeyActions::slowDown(std::ostream& out)
{
    double rate = Config::changeFrameRate(5.0);
    out << "Game speed down (" << rate << " FPS)" << std::endl;
    return rate;
}

void KeyActions::sayGoodbye(std::ostream& out) { out << "Thanks for playing." << std::endl; }
