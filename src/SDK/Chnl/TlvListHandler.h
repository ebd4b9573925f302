#pragma once
// The shape shared by the link and recommendation services: their start fetches a list document
// ({"data": [row objects]}) with this game's and channel's query; invoking them shows the list in
// their dialog and completes when it is closed. A row that is not an object, lacks a member or
// fails the service's own test is skipped; rows past ReplyTool::MaxRows are dropped (logged).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "SDK/Tool/FormTool.h"
#include "SDK/Tool/LogTool.h"
#include "SDK/Tool/ReplyTool.h"

namespace Talvek::SDK {

template <typename Family, typename Form, typename Data>
class TlvListHandler : public Family {
public:
    using Datas = std::vector<std::shared_ptr<Data>>;

    void Init(const Velmora::Base::Table& args) override
    {
        datas.clear();
        this->url = this->Arg(args, "url");
        this->StartCoroutine(this->Get(this->GameQuery(this->url)));
    }

    void Call() override
    {
        Engine::GameObject* form = FormTool::Show(FormTemplate());
        shown.Set(form);
        auto* list = form->GetComponent<Form>();
        if (!list) {
            // A list nobody can close would hold its caller for good.
            LogTool::Error(std::string("[TlvListHandler] the template has no list form: ") + FormTemplate());
            CloseHandle();
            return;
        }
        list->SetClose([this] { CloseHandle(); });
        list->ShowData(datas);
    }

    void Parse(const std::string& data) override
    {
        const auto doc = ReplyTool::Object(data);
        const Velmora::Base::List* rows = doc ? ReplyTool::ArrayData(*doc) : nullptr;
        if (!rows) {
            LogTool::Warn(std::string("[TlvListHandler] list document has no \"data\" array: ") + FormTemplate());
            return;
        }
        for (const auto& row : *rows) {
            if (datas.size() >= ReplyTool::MaxRows) {
                LogTool::Warn("[TlvListHandler] list cut at " + std::to_string(ReplyTool::MaxRows) + " rows");
                return;
            }
            std::optional<Data> record = row.is_object() ? Data::Parse(row) : std::nullopt;
            if (record && Keep(*record)) datas.push_back(std::make_shared<Data>(std::move(*record)));
        }
    }

    const Datas& list() const { return datas; }
    Engine::GameObject* shown_form() const { return shown.Get(); }

protected:
    std::size_t MaxReply() const override { return ReplyTool::MaxListBytes; }
    virtual const char* FormTemplate() const = 0;
    // The service's own test of a well-formed row.
    virtual bool Keep(const Data&) const { return true; }

private:
    void CloseHandle()
    {
        shown.Close();
        this->Back();
    }

    Datas datas;
    ShownForm shown;
};

} // namespace Talvek::SDK
