#pragma once

// Registers every code class that the app's packages link to (the shell, the start-up and map art, the
// pages, the games) with the class registry. Call once before any package is used.
void registerAppClasses();
