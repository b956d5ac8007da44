// The client executable. Built twice: `velmora` (the test client) and `velmora-player` (the
// application player, VELMORA_APPLICATION_PLAYER defined).

#include "startup/client_main.h"

int main(int argc, char** argv) {
#ifdef VELMORA_APPLICATION_PLAYER
    return velmora::clientMain(argc, argv, velmora::Configuration::ApplicationPlayer);
#else
    return velmora::clientMain(argc, argv, velmora::Configuration::TestClient);
#endif
}
