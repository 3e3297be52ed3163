#pragma once
// Joins a machine's network object (the transport) to its session layer (slots, chat, message
// intake) for one world: what the transport receives goes to the intake, its player notices seat
// and free the players' slots, lines for this machine go to the chat log, and the world's messages
// leave through the transport. The program and the tests that run peers over the network join them
// alike.
#include <cstdint>
#include <functional>

class CNetStage;
class CWorld;
class SessionPeers;

// `notify` receives the window notices of both layers (code, second parameter), on their threads.
SessionPeers& ConnectSessionLayers(CNetStage& stage, CWorld& world,
                                   std::function<void(uint32_t code, uint32_t second)> notify);
