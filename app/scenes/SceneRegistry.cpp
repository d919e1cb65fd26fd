namespace app {
void RegisterScenes() {}
}  // namespace app
