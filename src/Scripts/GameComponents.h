#pragma once
// Registers every component class the game's scenes and templates name. The program calls it
// once, before the first scene loads.
void RegisterGameComponents();
