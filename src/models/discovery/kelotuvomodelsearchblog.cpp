/*
 * Binds the post search to the numbered paging base. The base decides which page to ask for and
 * calls requestPage. The answer comes back through searchBlogFinished into takeAnswer. Rows that
 * leave the window go through the park hooks to the store's post-search table, keyed by status id.
 */
#include "kelotuvomodelsearchblog.h"

#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "liststore.h"

KeloTuvoModelSearchBlog::KeloTuvoModelSearchBlog(KeloTuvoModel *model, ListStore *store,
                                                 QObject *parent)
    : KeloTuvoNumberedPagingModel<StatusShowItem>(discoveryWindow, &StatusShowItem::statusId, parent)
    , m_Model(model)
    , m_store(store)
{
    // The table exists before any request, so the park, read and count hooks find it.
    m_store->createSearchBlogTable();
    connect(m_Model, &KeloTuvoModel::finshedSearchBlog,
            this, &KeloTuvoModelSearchBlog::searchBlogFinished);
}

QVariant KeloTuvoModelSearchBlog::data(const QModelIndex &index, int role) const
{
    const StatusShowItem *item = itemAt(index);
    return item ? postValue(*item, role) : QVariant();
}

void KeloTuvoModelSearchBlog::searchBlogFromModel(int type, QString searchContent)
{
    // Other request types ignore searchContent, so paging keeps to the text of the last refresh
    // even if the view passes a new one.
    if (type == ERefresh)
        m_searchContent = searchContent;
    page(type);
}

QString KeloTuvoModelSearchBlog::getStudusId(int aListIndex)
{
    // Logs the id under the lcKelo category before returning it.
    const QString id = idAt(aListIndex, &StatusShowItem::statusId);
    qCDebug(lcKelo) << "KeloTuvoModelSearchBlog:" << id;
    return id;
}

void KeloTuvoModelSearchBlog::requestPage(int page)
{
    // The page size comes from the window, the page number from the base.
    m_Model->keloTuvoSearchBlog(m_searchContent, m_window.pageSize, page);
}

void KeloTuvoModelSearchBlog::searchBlogFinished(QList<StatusShowItem *> *aListFirstPage,
                                                 int errorCode)
{
    takeAnswer(aListFirstPage, errorCode);
}

void KeloTuvoModelSearchBlog::parkRow(const StatusShowItem &item)
{
    // Called for each row the base parks; readParked reads rows back from the same table.
    m_store->addSearchBlogTable(item);
}

void KeloTuvoModelSearchBlog::readParked(QList<StatusShowItem *> &list, int count)
{
    m_store->readSearchBlogTable(list, count);
}

int KeloTuvoModelSearchBlog::parkedCount()
{
    return m_store->getBlogCount();
}

void KeloTuvoModelSearchBlog::clearParked()
{
    m_store->deleteSearchBlogTable();
}
