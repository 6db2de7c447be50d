#pragma once
class Scene;

// The engine's proving ground: a label and a button that changes it, a list rebuilt from a
// template, and balls on physics bodies that hit a post and run into a trigger zone.
void buildDemoScene(Scene& scene);
