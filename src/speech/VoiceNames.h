#pragma once
// The names under which the catalogue lists voices (Windows-1252), as the voice setting keeps
// them and as a request's switches name them.
namespace ressona::veus {

constexpr const char* CatalaHome = "UPCTV - Catal\xE0 - Home";
constexpr const char* CatalaDona = "UPCTV - Catal\xE0 - Dona";
constexpr const char* CastellanoHombre = "UPCTV - Castellano - Hombre";
constexpr const char* CastellanoMujer = "UPCTV - Castellano - Mujer";

constexpr const char* VerbioHomeCatala = "SAPI 4 - VERBIO Home-Catal\xE0";
constexpr const char* VerbioDonaCatala = "SAPI 4 - VERBIO Dona-Catal\xE0";
constexpr const char* VerbioMasculinoEspanol = "SAPI 4 - VERBIO Masculino-Espa\xF1ol";
constexpr const char* VerbioFemeninoEspanol = "SAPI 4 - VERBIO Femenino-Espa\xF1ol";

constexpr const char* PrefixSapi4 = "SAPI 4 - ";
constexpr const char* PrefixSapi5 = "SAPI 5 - ";

}  // namespace ressona::veus
