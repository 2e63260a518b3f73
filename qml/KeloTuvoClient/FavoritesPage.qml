import QtQuick 2.15
import QtQuick.Controls 2.15
import KeloTuvoTypeLib 1.0

// The user's favourites.
PostListPage {
    title: qsTr("Favourites")
    canGoBack: true
    listName: "favoritesList"
    refreshName: "favoritesRefresh"
    model: favorites
    resultSignal: "getUserTimelineItemResult"
    refresh: function () { favorites.getMyFavoritesFromModel(0) }
    pageUp: function () { favorites.getMyFavoritesFromModel(1) }
    pageDown: function () { favorites.getMyFavoritesFromModel(2) }
    emptyText: qsTr("No favourites yet.")

    FavoritesModel { id: favorites }
    // Only the page in front takes the answers.
    StackView.onActivated: favorites.connectModel()
    StackView.onDeactivated: favorites.disConnectModel()
}
