/*
 * Translates object names between their old and current spellings through one table that is built
 * on first use and only read afterwards. The old-to-new direction is written out by hand and the
 * reverse is derived from it, so a rename is entered once. The two lookups answer differently for
 * a name they do not know: NewObjectName gives null, while OldObjectName hands the name back.
 */
#include "app/old_names.h"

#include <map>
#include <string>

namespace lw {

namespace {

// Both directions of the mapping, each holding its own copies of the strings. The transparent
// comparator std::less<> lets find take a string_view directly; with the default comparator the
// lookup in NewObjectName would not compile without first building a std::string.
struct Table {
  std::map<std::string, std::string, std::less<>> newByOld;
  std::map<std::string, std::string, std::less<>> oldByNew;
};

// The function-local static is filled by the lambda on the first call, and the language guarantees
// that this happens once even when threads race for it. It also lets code that runs during another
// file's static initialisation use the table, which a namespace-level object could not promise.
// Nothing changes the maps after that, so references and pointers into them hold until the
// program's statics are destroyed.
const Table& Names() {
  static const Table kTable = [] {
    // Keys are complete names, matched exactly and with regard to case. A row for a class does not
    // cover its members: "MyScript" gives "Garage", but "MyScript.Money" needs its own row to give
    // "Garage.skinShopCoins". Suffixes such as "#2" and "[3]" are ordinary parts of the name as
    // well, so "MyScript.Instagram#2" is listed beside "MyScript.Instagram", and
    // "MyScript.Instagram#3" finds nothing. Old names must be unique, because a map drops a
    // repeated key without any error.
    Table t;
    // Kept in step with docs/names.md.
    t.newByOld = {
        {"Ad_manager", "RewardedAds"},
        {"Ad_manager.Reward1", "RewardedAds.OfferTripleCoins"},
        {"Ad_manager.Reward2", "RewardedAds.OfferBonusCoins"},
        {"CameraManager.main", "CameraManager.camera"},
        {"ContinueButton.AS", "ContinueButton.clickSource"},
        {"ContinueButton.HowToKhol", "ContinueButton.ShowHowToPlay"},
        {"ContinueButton.HowToPlay", "ContinueButton.howToPlay"},
        {"ContinueButton.Okaybtn", "ContinueButton.okayButton"},
        {"ContinueButton.Playbtn", "ContinueButton.playButton"},
        {"DifficultyManager.Label", "DifficultyManager.fastModeLabel"},
        {"DifficultyManager.ToggleMode", "DifficultyManager.fastModeToggle"},
        {"FirebaseCodeFile", "PushMessages"},
        {"GameManager.blue", "GameManager.rightCar"},
        {"GameManager.red", "GameManager.leftCar"},
        {"GameOverPopUp.HighScoreYay", "GameOverPopUp.highScoreCheer"},
        {"GameOverPopUp.NewHighScoreYay", "GameOverPopUp.newHighScoreCheer"},
        {"GameOverPopUp.Sher", "GameOverPopUp.shareButton"},
        {"GameOverPopUp.coinnow", "GameOverPopUp.runCoins"},
        {"GameOverPopUp.totalcoins", "GameOverPopUp.totalCoins"},
        {"GoogleLeaderboards", "Leaderboards"},
        {"GoogleLeaderboards.LoginToGPGS", "Leaderboards.SignInToGamesService"},
        {"GoogleLeaderboards.ShowAchievements", "Leaderboards.ShowAchievements"},
        {"GoogleLeaderboards.ShowLeaderboard", "Leaderboards.ShowLeaderboard"},
        {"IAR", "ReviewRequest"},
        {"IAR.IChooseToReview", "ReviewRequest.AskForReview"},
        {"InGameUI.CoinIG2", "InGameUI.runCoins"},
        {"MyScript", "Garage"},
        {"MyScript.ApplyHint", "Garage.ApplyHint"},
        {"MyScript.Audio", "Garage.audio"},
        {"MyScript.Buy10", "Garage.BuyPack10"},
        {"MyScript.Buy11", "Garage.BuyPack11"},
        {"MyScript.Buy12", "Garage.BuyPack12"},
        {"MyScript.Buy13", "Garage.BuyPack13"},
        {"MyScript.Buy14", "Garage.BuyPack14"},
        {"MyScript.Buy15", "Garage.BuyPack15"},
        {"MyScript.Buy16", "Garage.BuyPack16"},
        {"MyScript.Buy17", "Garage.BuyPack17"},
        {"MyScript.Buy2", "Garage.BuyPack2"},
        {"MyScript.Buy3", "Garage.BuyPack3"},
        {"MyScript.Buy4", "Garage.BuyPack4"},
        {"MyScript.Buy5", "Garage.BuyPack5"},
        {"MyScript.Buy6", "Garage.BuyPack6"},
        {"MyScript.Buy7", "Garage.BuyPack7"},
        {"MyScript.Buy8", "Garage.BuyPack8"},
        {"MyScript.Buy9", "Garage.BuyPack9"},
        {"MyScript.BuyItNow", "Garage.packLocked"},
        {"MyScript.CarA", "Garage.leftPreview"},
        {"MyScript.CarB", "Garage.rightPreview"},
        {"MyScript.CloseNoMoney", "Garage.CloseNotEnoughCoins"},
        {"MyScript.ClosepBUYITNOW", "Garage.ClosePackLocked"},
        {"MyScript.CoinBlast", "Garage.coinBurst"},
        {"MyScript.DemoTrack[0]", "Garage.trackPreviews[0]"},
        {"MyScript.DemoTrack[1]", "Garage.trackPreviews[1]"},
        {"MyScript.DemoTrack[2]", "Garage.trackPreviews[2]"},
        {"MyScript.DemoTrack[3]", "Garage.trackPreviews[3]"},
        {"MyScript.DemoTrack[4]", "Garage.trackPreviews[4]"},
        {"MyScript.DemoTrack[5]", "Garage.trackPreviews[5]"},
        {"MyScript.DemoTrack[6]", "Garage.trackPreviews[6]"},
        {"MyScript.Exhaust1", "Garage.leftExhaust"},
        {"MyScript.Exhaust2", "Garage.rightExhaust"},
        {"MyScript.Farrowgate", "Garage.OpenFarrowgatePage"},
        {"MyScript.FuelBlast", "Garage.pickUpBurst"},
        {"MyScript.GooglePlayPage", "Garage.OpenStorePage"},
        {"MyScript.Instagram", "Garage.OpenPhotoPage"},
        {"MyScript.Instagram#2", "Garage.OpenPhotoPage#2"},
        {"MyScript.Model1", "Garage.ChooseModel1"},
        {"MyScript.Model2", "Garage.ChooseModel2"},
        {"MyScript.Model3", "Garage.ChooseModel3"},
        {"MyScript.Model4", "Garage.ChooseModel4"},
        {"MyScript.Money", "Garage.skinShopCoins"},
        {"MyScript.MoneyMain", "Garage.menuCoins"},
        {"MyScript.MoneyMainest", "Garage.garageCoins"},
        {"MyScript.Moonvale", "Garage.OpenMakerWebsite"},
        {"MyScript.Moonvale#2", "Garage.OpenMakerWebsite#2"},
        {"MyScript.MoonvalePanel", "Garage.ourGamesPanel"},
        {"MyScript.MoreOptions", "Garage.morePanel"},
        {"MyScript.NoMoney", "Garage.notEnoughCoins"},
        {"MyScript.OpenMoonvale", "Garage.ToggleOurGames"},
        {"MyScript.OpenMoonvale#2", "Garage.ToggleOurGames#2"},
        {"MyScript.OpenMoonvale#3", "Garage.ToggleOurGames#3"},
        {"MyScript.OpenOptions", "Garage.ToggleMorePanel"},
        {"MyScript.OpenOptions#2", "Garage.ToggleMorePanel#2"},
        {"MyScript.OpenPShop", "Garage.ToggleGarage"},
        {"MyScript.OpenPShop#2", "Garage.ToggleGarage#2"},
        {"MyScript.OpenShop", "Garage.ToggleSkinShop"},
        {"MyScript.OpenShop#2", "Garage.ToggleSkinShop#2"},
        {"MyScript.OpenShop#3", "Garage.ToggleSkinShop#3"},
        {"MyScript.OpenTracks", "Garage.ToggleTrackShop"},
        {"MyScript.OpenTracks#2", "Garage.ToggleTrackShop#2"},
        {"MyScript.OpenTracks#3", "Garage.ToggleTrackShop#3"},
        {"MyScript.OpenTriple#2", "Garage.ToggleTripleOffer#2"},
        {"MyScript.OwnedTrack[0]", "Garage.ownedTrackMarks[0]"},
        {"MyScript.OwnedTrack[1]", "Garage.ownedTrackMarks[1]"},
        {"MyScript.OwnedTrack[2]", "Garage.ownedTrackMarks[2]"},
        {"MyScript.OwnedTxt[0]", "Garage.ownedPackMarks[0]"},
        {"MyScript.OwnedTxt[10]", "Garage.ownedPackMarks[10]"},
        {"MyScript.OwnedTxt[11]", "Garage.ownedPackMarks[11]"},
        {"MyScript.OwnedTxt[12]", "Garage.ownedPackMarks[12]"},
        {"MyScript.OwnedTxt[13]", "Garage.ownedPackMarks[13]"},
        {"MyScript.OwnedTxt[14]", "Garage.ownedPackMarks[14]"},
        {"MyScript.OwnedTxt[15]", "Garage.ownedPackMarks[15]"},
        {"MyScript.OwnedTxt[1]", "Garage.ownedPackMarks[1]"},
        {"MyScript.OwnedTxt[2]", "Garage.ownedPackMarks[2]"},
        {"MyScript.OwnedTxt[3]", "Garage.ownedPackMarks[3]"},
        {"MyScript.OwnedTxt[4]", "Garage.ownedPackMarks[4]"},
        {"MyScript.OwnedTxt[5]", "Garage.ownedPackMarks[5]"},
        {"MyScript.OwnedTxt[6]", "Garage.ownedPackMarks[6]"},
        {"MyScript.OwnedTxt[7]", "Garage.ownedPackMarks[7]"},
        {"MyScript.OwnedTxt[8]", "Garage.ownedPackMarks[8]"},
        {"MyScript.OwnedTxt[9]", "Garage.ownedPackMarks[9]"},
        {"MyScript.Pack1", "Garage.ApplyPack1"},
        {"MyScript.Pack10", "Garage.ApplyPack10"},
        {"MyScript.Pack11", "Garage.ApplyPack11"},
        {"MyScript.Pack12", "Garage.ApplyPack12"},
        {"MyScript.Pack13", "Garage.ApplyPack13"},
        {"MyScript.Pack14", "Garage.ApplyPack14"},
        {"MyScript.Pack15", "Garage.ApplyPack15"},
        {"MyScript.Pack16", "Garage.ApplyPack16"},
        {"MyScript.Pack17", "Garage.ApplyPack17"},
        {"MyScript.Pack2", "Garage.ApplyPack2"},
        {"MyScript.Pack3", "Garage.ApplyPack3"},
        {"MyScript.Pack4", "Garage.ApplyPack4"},
        {"MyScript.Pack5", "Garage.ApplyPack5"},
        {"MyScript.Pack6", "Garage.ApplyPack6"},
        {"MyScript.Pack7", "Garage.ApplyPack7"},
        {"MyScript.Pack8", "Garage.ApplyPack8"},
        {"MyScript.Pack9", "Garage.ApplyPack9"},
        {"MyScript.ParentShop", "Garage.garagePanel"},
        {"MyScript.Pebblewit", "Garage.OpenPebblewitPage"},
        {"MyScript.SelectTrack1", "Garage.SelectTrack1"},
        {"MyScript.SelectTrack2", "Garage.SelectTrack2"},
        {"MyScript.SelectTrack3", "Garage.SelectTrack3"},
        {"MyScript.SelectTrack4", "Garage.SelectTrack4"},
        {"MyScript.TheTrack", "Garage.roadPicture"},
        {"MyScript.Track2", "Garage.BuyTrack2"},
        {"MyScript.Track3", "Garage.BuyTrack3"},
        {"MyScript.Track4", "Garage.BuyTrack4"},
        {"MyScript.TrackMoney", "Garage.trackShopCoins"},
        {"MyScript.TrackPanel", "Garage.trackShop"},
        {"MyScript.TripleH", "Garage.tripleButton"},
        {"MyScript.TriplePopUp", "Garage.tripleOffer"},
        {"MyScript.WhichCar", "Garage.ChooseLeftCar"},
        {"MyScript.WhichCar2", "Garage.ChooseRightCar"},
        {"MyScript.blast1", "Garage.leftCarBlast"},
        {"MyScript.blast2", "Garage.rightCarBlast"},
        {"MyScript.shop", "Garage.skinShop"},
        {"MyScript.tripleamount", "Garage.tripleOfferAmount"},
        {"MyScript.triplecoins", "Garage.tripleOfferCoins"},
        {"RateGooglePlay", "StoreRating"},
        {"RateGooglePlay.RateUs", "StoreRating.RateUs"},
        {"SettingsMenu.OpenFacebookPage", "SettingsMenu.OpenSocialPage"},
        {"SettingsMenu.OpenTwitterPage", "SettingsMenu.OpenNewsFeed"},
        {"SettingsMenu.RateAsset", "SettingsMenu.RateTheGame"},
        {"ShareScore.SherScoreWithoutSS", "ShareScore.ShareWithoutCapture"},
        {"StatsUI.DominantSide", "StatsUI.dominantSide"},
        {"StatsUI.STATUS", "StatsUI.status"},
        {"StatsUI.avgscore", "StatsUI.averageScore"},
        {"StatsUI.carsowned", "StatsUI.carsOwned"},
        {"StatsUI.coinscollected", "StatsUI.coinsCollected"},
        {"StatsUI.leftout", "StatsUI.leftMisses"},
        {"StatsUI.rightout", "StatsUI.rightMisses"},
    };
    // Derives the reverse map, so {"GameManager.red", "GameManager.leftCar"} also yields
    // "GameManager.leftCar" to "GameManager.red". New names have to be distinct, as they are in
    // the rows above: emplace keeps an existing entry, so if two old names shared a new one, only
    // the old name that sorts first could be found again. This must run after newByOld is filled,
    // or the reverse map would stay empty.
    for (const auto& [old, now] : t.newByOld) t.oldByNew.emplace(now, old);
    return t;
  }();
  return kTable;
}

}  // namespace

// Looks up one whole name, for example "MyScript.Buy10" to "Garage.BuyPack10". Null means there is
// no row for it, which is also the answer for a name that is already current, such as "Garage", so
// null does not prove that no such object exists. The pointer refers to a string inside the shared
// table: the caller must not free it, and may keep it without copying while the program runs.
const std::string* NewObjectName(std::string_view oldName) {
  const auto& table = Names().newByOld;
  const auto it = table.find(oldName);
  return it == table.end() ? nullptr : &it->second;
}

// The reverse lookup, for example "Garage.BuyPack10" to "MyScript.Buy10". Many objects were never
// renamed and have no row, so a name that is not found comes back as it was given and callers can
// pass any name without checking first. An old name passed in also comes back unchanged, since
// only current names are keys here. The result is a separate string, so it depends neither on the
// argument's lifetime nor on the table's.
std::string OldObjectName(const std::string& name) {
  const auto& table = Names().oldByNew;
  const auto it = table.find(name);
  // The end test has to decide before it->second is read, because the end iterator refers to no
  // entry.
  return it == table.end() ? name : it->second;
}

}  // namespace lw
